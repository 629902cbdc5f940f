// A monkey on the real window: tens of thousands of random mouse presses,
// releases and clicks anywhere, keys and typed text in the three boxes, and
// timer ticks. After every event the game's rules hold (the shared checker's),
// the timer runs exactly while the clock does, and every board cell, answer
// square and the swatch show exactly what the game holds.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "fonts.h"
#include "game_invariants.h"
#include "main_window.h"
#include "number_box.h"
#include "palette.h"
#include "puzzle_catalogue.h"
#include "qt_colour.h"
#include "window_layout.h"
#include "monkey_settings.h"
#include "window_test_support.h"

using namespace kuorina;
using kuorina::testing::CountingBeeper;

namespace {

#ifndef MONKEY_EVENTS
#define MONKEY_EVENTS 30000
#endif

constexpr std::uint32_t DEFAULT_SEED = 0x6d6f6e6b;


QString hex(const QColor& colour) { return colour.name(); }

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString();
}

QString buttonName(Qt::MouseButton button) {
    return button == Qt::LeftButton ? QStringLiteral("left") : button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("middle");
}

// Texts typed through an input method: full-width digits, signs and points
// as a Japanese keyboard gives them, kana and kanji, and odd Unicode.
const QStringList IME_TEXTS{
    QStringLiteral("１"),         QStringLiteral("１０"),   QStringLiteral("３"),    QStringLiteral("－５"),
    QStringLiteral("２．５"),     QStringLiteral("\u2212７"), QStringLiteral("\u3000８\u3000"),
    QStringLiteral("くおりな"),   QStringLiteral("問題"),   QStringLiteral("①"),    QStringLiteral("²"),
    QStringLiteral("ｅ"),         QStringLiteral("\u202e12"), QStringLiteral("e\u0301"), QStringLiteral("😀"),
    QStringLiteral("\u00a09"),    QStringLiteral("１ｅ３"), QStringLiteral("９９．５"),
};

const QStringList ASCII_TEXTS{
    QStringLiteral("1"),   QStringLiteral("7"),    QStringLiteral("10"),   QStringLiteral("11"),  QStringLiteral("0"),
    QStringLiteral("-1"),  QStringLiteral("2.5"),  QStringLiteral(" 5 "),  QStringLiteral("1e1"), QStringLiteral("abc"),
    QStringLiteral("99"),  QStringLiteral("100"),  QStringLiteral("1e999"), QStringLiteral("."),  QStringLiteral("nan"),
    QStringLiteral("inf"), QStringLiteral("0x10"), QStringLiteral("1,5"),  QStringLiteral("+3"),  QStringLiteral("-0"),
};

constexpr Qt::Key EDIT_KEYS[] = {
    Qt::Key_0,         Qt::Key_1,      Qt::Key_5,     Qt::Key_9,    Qt::Key_Minus, Qt::Key_Period, Qt::Key_E,
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,  Qt::Key_Right, Qt::Key_Home, Qt::Key_End,    Qt::Key_Return,
    Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Space, Qt::Key_A,    Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Insert,
};

constexpr Qt::Key FOCUS_KEYS[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                                  Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};

}  // namespace

class WindowMonkeyTest : public QObject {
    Q_OBJECT

    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;
    QWindow* handle_ = nullptr;
    std::mt19937 random_;
    std::vector<QWidget*> targets_;
    std::array<QWidget*, CELL_COUNT> cells_{};
    std::array<QWidget*, CELL_COUNT> squares_{};
    std::array<QWidget*, 6> paletteBoxes_{};  // slots 0..4, then the swatch
    std::array<QLineEdit*, 3> textBoxes_{};
    QLabel* status_ = nullptr;
    QTimer* timer_ = nullptr;
    QPushButton* setPuzzleButton_ = nullptr;
    Qt::MouseButtons held_;
    std::deque<std::function<void()>> pending_;
    std::deque<QString> recent_;

    // Set by the set-puzzle button's click, which the window handles first.
    bool setUpThisEvent_ = false;
    double setUpNumber_ = 0;
    std::optional<invariants::GameWatcher> watcher_;

    template <typename Widget = QWidget>
    Widget* named(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }
    const QString& pick(const QStringList& items) { return items[below(static_cast<int>(items.size()))]; }

    void note(const QString& what) {
        recent_.push_back(what);
        if (recent_.size() > 12) recent_.pop_front();
    }

    // Anywhere in the client area.
    QPoint anyPoint() { return {below(window_->width()), below(window_->height())}; }
    QPoint inside(QWidget* widget) {
        const QPoint local(below(std::max(1, widget->width())), below(std::max(1, widget->height())));
        return widget->mapTo(window_.get(), local);
    }
    QPoint somewhere() { return chance(60) ? anyPoint() : inside(targets_[static_cast<std::size_t>(below(static_cast<int>(targets_.size())))]); }

    Qt::MouseButton anyButton() {
        const int roll = below(10);
        return roll < 7 ? Qt::LeftButton : roll < 9 ? Qt::RightButton : Qt::MiddleButton;
    }
    Qt::KeyboardModifiers anyModifiers() {
        const int roll = below(20);
        return roll == 0 ? Qt::ShiftModifier : roll == 1 ? Qt::ControlModifier : Qt::NoModifier;
    }

    QString where(QPoint point) const {
        QWidget* front = window_->childAt(point);
        return QStringLiteral("%1,%2 (%3)").arg(point.x()).arg(point.y()).arg(front ? front->objectName() : QStringLiteral("window"));
    }

    void click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        note(QStringLiteral("click %1 at %2").arg(buttonName(button), where(point)));
        QTest::mouseClick(handle_, button, anyModifiers(), point);
    }

    // The moves of a player who knows the answer: press and click the
    // palette box of an empty cell's answer colour, then the cell, just
    // inside its border where the answer square does not cover it.
    void queueRightMove() {
        const PuzzleGame& game = window_->game();
        std::vector<int> empty;
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (game.cellColour(cell) == EMPTY_COLOUR) empty.push_back(cell);
        }
        if (empty.empty()) return;
        const int cell = empty[static_cast<std::size_t>(below(static_cast<int>(empty.size())))];
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            if (PALETTE[static_cast<std::size_t>(slot)] != game.answerColour(cell)) continue;
            if (game.swatchColour() != PALETTE[static_cast<std::size_t>(slot)]) {
                pending_.push_back([this, slot] { click(inside(paletteBoxes_[static_cast<std::size_t>(slot)])); });
            }
        }
        pending_.push_back([this, cell] { click(cells_[static_cast<std::size_t>(cell)]->mapTo(window_.get(), QPoint(3, 3))); });
    }

    // A puzzle number (or not) typed into the number box, then the set-puzzle button.
    void queueSetPuzzle() {
        QLineEdit* box = textBoxes_[0];
        pending_.push_back([this, box] { click(inside(box)); });
        pending_.push_back([this, box] {
            note(QStringLiteral("select all in Text1"));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        });
        if (chance(80)) {
            const QString number = QString::number(1 + below(chance(90) ? 10 : 12));
            pending_.push_back([this, box, number] { type(box, number); });
        } else {
            const QString text = pick(IME_TEXTS);
            pending_.push_back([this, box, text] { commit(box, text); });
        }
        pending_.push_back([this] { click(inside(setPuzzleButton_)); });
    }

    void type(QLineEdit* box, const QString& text) {
        note(QStringLiteral("type \"%1\" in %2").arg(text.left(20), box->objectName()));
        QTest::keyClicks(box, text);
    }

    void commit(QLineEdit* box, const QString& text, const QString& preedit = {}) {
        note(QStringLiteral("input method commits \"%1\" (%2 characters) in %3").arg(text.left(20)).arg(text.size()).arg(box->objectName()));
        QInputMethodEvent event(preedit, {});
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    }

    QString longText() {
        // Past QLineEdit's default limit of 32767 characters, now and then.
        const int length = chance(20) ? 33000 + below(3000) : 200 + below(3000);
        const QString unit = chance(50) ? QStringLiteral("１２３４５６７８９０") : QStringLiteral("1234567890");
        QString text;
        text.reserve(length);
        while (text.size() < length) text += unit;
        return text.left(length);
    }

    void sendOneEvent() {
        if (!pending_.empty()) {
            const auto next = std::move(pending_.front());
            pending_.pop_front();
            next();
            return;
        }
        const int roll = below(1000);
        if (roll < 300) {
            click(somewhere(), chance(85) ? Qt::LeftButton : anyButton());
        } else if (roll < 400) {
            const Qt::MouseButton button = anyButton();
            const QPoint point = somewhere();
            note(QStringLiteral("press %1 at %2").arg(buttonName(button), where(point)));
            held_ |= button;
            QTest::mousePress(handle_, button, anyModifiers(), point);
        } else if (roll < 500) {
            // Mostly a button that is down; now and then one that is not.
            Qt::MouseButton button = anyButton();
            if (held_ != Qt::NoButton && chance(90)) {
                for (Qt::MouseButton candidate : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                    if (held_.testFlag(candidate)) button = candidate;
                }
            }
            const QPoint point = somewhere();
            note(QStringLiteral("release %1 at %2").arg(buttonName(button), where(point)));
            held_ &= ~Qt::MouseButtons(button);
            QTest::mouseRelease(handle_, button, anyModifiers(), point);
        } else if (roll < 530) {
            const QPoint point = somewhere();
            note(QStringLiteral("double click at %1").arg(where(point)));
            QTest::mouseDClick(handle_, Qt::LeftButton, {}, point);
        } else if (roll < 570) {
            const QPoint point = somewhere();
            note(QStringLiteral("move to %1").arg(where(point)));
            QTest::mouseMove(handle_, point);
        } else if (roll < 650) {
            QLineEdit* box = textBoxes_[static_cast<std::size_t>(below(3))];
            const Qt::Key key = pick(EDIT_KEYS);
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_A || chance(10) ? anyModifiers() : Qt::NoModifier;
            note(QStringLiteral("key %1 in %2").arg(keyName(key, modifiers), box->objectName()));
            QTest::keyClick(box, key, modifiers);
        } else if (roll < 690) {
            type(textBoxes_[static_cast<std::size_t>(below(3))], pick(ASCII_TEXTS));
        } else if (roll < 730) {
            QLineEdit* box = textBoxes_[static_cast<std::size_t>(below(3))];
            if (chance(3)) {
                commit(box, longText());
            } else {
                commit(box, pick(IME_TEXTS), chance(20) ? QStringLiteral("へんかん") : QString());
            }
        } else if (roll < 750) {
            QWidget* focus = QApplication::focusWidget();
            const Qt::Key key = pick(FOCUS_KEYS);
            note(QStringLiteral("key %1 to the focus, %2").arg(keyName(key), focus ? focus->objectName() : QStringLiteral("none")));
            QTest::keyClick(focus != nullptr ? focus : window_.get(), key);
        } else if (roll < 850) {
            // The timer fires only while it runs.
            if (timer_->isActive()) {
                note(QStringLiteral("tick"));
                QMetaObject::invokeMethod(timer_, "timeout");
            }
        } else if (roll < 900) {
            for (int move = 0; move < 3; ++move) queueRightMove();
        } else if (roll < 915) {
            queueSetPuzzle();
        } else if (roll < 940) {
            static const char* const BUTTONS[] = {"Command1", "Command2", "Command3", "Command4"};
            click(inside(named(QLatin1String(pick(BUTTONS)))));
        } else {
            click(inside(paletteBoxes_[static_cast<std::size_t>(below(6))]));
        }
    }

    // What is wrong after the event, or an empty text: first the game's
    // rules, then what only a window can get wrong.
    QString problem(int beeps) {
        // The window keeps each outcome to itself; its beeps are counted.
        const invariants::Step step = setUpThisEvent_ ? invariants::Step{invariants::Operation::SetPuzzle, setUpNumber_}
                                                      : invariants::Step{invariants::Operation::WindowEvent};
        if (const std::optional<std::string> broken = watcher_->afterStep(step, invariants::StepReport::beepsOnly(beeps))) {
            return QString::fromStdString(*broken + "\n" + watcher_->describeLastStep());
        }

        const PuzzleGame& game = window_->game();
        const GameClock& clock = game.clock();
        if (timer_->isActive() != clock.running()) return QStringLiteral("the timer runs %1, the clock %2").arg(timer_->isActive()).arg(clock.running());
        if (timer_->isActive() && timer_->interval() != CLOCK_PERIOD_MS) return QStringLiteral("timer interval %1").arg(timer_->interval());

        // The window shows exactly what the game holds.
        const auto shows = [this](const QWidget* widget, ColourValue colour) -> QString {
            const QColor shown = widget->palette().color(QPalette::Window);
            const QColor held = toQColor(colour, widget->palette());
            if (shown == held) return {};
            return QStringLiteral("%1 shows %2, the game holds %3").arg(widget->objectName(), hex(shown), hex(held));
        };
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const auto i = static_cast<std::size_t>(cell);
            if (QString wrong = shows(cells_[i], game.cellColour(cell)); !wrong.isEmpty()) return wrong;
            if (QString wrong = shows(squares_[i], game.answerColour(cell)); !wrong.isEmpty()) return wrong;
            if (squares_[i]->isVisibleTo(window_.get()) != game.answerVisible(cell)) {
                return QStringLiteral("%1 is %2 but the game has it %3").arg(squares_[i]->objectName(),
                    squares_[i]->isVisibleTo(window_.get()) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                    game.answerVisible(cell) ? QStringLiteral("shown") : QStringLiteral("hidden"));
            }
        }
        for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
            if (QString wrong = shows(paletteBoxes_[static_cast<std::size_t>(slot)], PALETTE[static_cast<std::size_t>(slot)]); !wrong.isEmpty()) return wrong;
        }
        if (QString wrong = shows(paletteBoxes_[5], game.swatchColour()); !wrong.isEmpty()) return wrong;
        if (status_->text() != QString::fromStdString(game.statusText())) return QStringLiteral("Label3 shows \"%1\"").arg(status_->text());
        return {};
    }

private slots:
    void initTestCase() { installFontSubstitutes(); }

    void randomEventsKeepTheWindowTrueToTheGame() {
        const std::uint32_t seed = kuorina::testing::monkeySeed(DEFAULT_SEED);
        const int events = kuorina::testing::monkeyEvents(MONKEY_EVENTS);
        qInfo("monkey seed 0x%x, %d events (KUORINA_MONKEY_SEED and KUORINA_MONKEY_EVENTS change them)", seed, events);
        random_.seed(seed);

        window_ = std::make_unique<MainWindow>(beeper_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        handle_ = window_->windowHandle();
        QVERIFY(handle_ != nullptr);

        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            cells_[static_cast<std::size_t>(cell)] = named(QStringLiteral("Picture1_%1").arg(cell));
            squares_[static_cast<std::size_t>(cell)] = named(QStringLiteral("Picture3_%1").arg(cell));
        }
        for (int slot = 0; slot < 6; ++slot) paletteBoxes_[static_cast<std::size_t>(slot)] = named(QStringLiteral("Picture2_%1").arg(slot < 5 ? slot : 9));
        textBoxes_ = {named<QLineEdit>(QStringLiteral("Text1")), named<QLineEdit>(QStringLiteral("Text2")), named<QLineEdit>(QStringLiteral("Text3"))};
        status_ = named<QLabel>(QStringLiteral("Label3"));
        timer_ = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
        setPuzzleButton_ = named<QPushButton>(QStringLiteral("Command1"));
        for (QWidget* widget : window_->findChildren<QWidget*>()) targets_.push_back(widget);
        QVERIFY(status_ && timer_ && setPuzzleButton_ && textBoxes_[0] && textBoxes_[1] && textBoxes_[2]);

        connect(setPuzzleButton_, &QPushButton::clicked, this, [this] {
            setUpThisEvent_ = true;
            setUpNumber_ = numberFromBoxText(textBoxes_[0]->text()).value_or(std::numeric_limits<double>::quiet_NaN());
        });
        watcher_.emplace(window_->game(), designOfGame());
        if (const std::optional<std::string> broken = invariants::brokenInvariant(window_->game())) {
            QFAIL(broken->c_str());
        }

        int setUps = 0, wins = 0, losses = 0;
        for (int event = 0; event < events; ++event) {
            const int beepsBefore = beeper_.count;
            setUpThisEvent_ = false;
            const std::string statusBefore = window_->game().statusText();
            sendOneEvent();
            // Paint now and then, so drawing runs under the sanitizers too.
            if (event % 16 == 0) QCoreApplication::processEvents();
            setUps += setUpThisEvent_ && findPuzzle(setUpNumber_) != nullptr;
            if (window_->game().statusText() != statusBefore) {
                wins += window_->game().statusText().rfind("正解", 0) == 0;
                losses += window_->game().missCount() >= MISS_LIMIT;
            }
            const QString wrong = problem(beeper_.count - beepsBefore);
            if (!wrong.isEmpty()) {
                QString history;
                for (const QString& line : recent_) history += QStringLiteral("\n    ") + line;
                QFAIL(qPrintable(QStringLiteral("seed 0x%1, event %2: %3\n  last events:%4\n  replay with KUORINA_MONKEY_SEED=0x%1")
                                     .arg(seed, 0, 16).arg(event).arg(wrong, history)));
            }
        }
        qInfo("%d puzzles set up, %d won, %d lost, %d beeps", setUps, wins, losses, beeper_.count);
        // A run that never set up, won or lost a puzzle would check little.
        QVERIFY(setUps > 0);
        QVERIFY(wins > 0);
        QVERIFY(losses > 0);
    }
};

QTEST_MAIN(WindowMonkeyTest)
#include "window_monkey_test.moc"
