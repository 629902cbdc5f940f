// A monkey on the real window: tens of thousands of random mouse presses,
// releases and clicks anywhere, keys and typed text in the three boxes, and
// timer ticks; its second half with both of the player's aids on. After every event the game's rules hold (the shared checker's),
// the timer runs exactly while the clock does, and every board cell, answer
// square and the swatch show exactly what the game holds. Each event also did
// what it should, against the puzzles as written down: a press of 問題セット
// with a puzzle's number sets that puzzle up, with another number leaves the
// board; a click on an empty cell with a colour chosen paints it with its
// answer or counts a miss.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "aids_menu.h"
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
#include "written_puzzles.h"

using namespace kuorina;
using kuorina::testing::CountingBeeper;
using kuorina::testing::WRITTEN_EMPTY_RGB;
using kuorina::testing::WRITTEN_PALETTE_RGB;
using kuorina::testing::WRITTEN_PUZZLES;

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

const QString NEW_GAME = QStringLiteral("お手つきは１０回までです。");
const QString TOO_MANY_MISSES = QStringLiteral("お手つきを１０回したのでやり直しです。");

QRgb writtenColour(int number) { return 0xFF000000u | WRITTEN_PALETTE_RGB[static_cast<std::size_t>(number - 1)]; }
constexpr QRgb WRITTEN_EMPTY = 0xFF000000u | WRITTEN_EMPTY_RGB;

// What a number box's text names, read here without the game's own
// conversion: a puzzle's number written plainly ("1" to "10"), or a plain
// whole number that names none ("0", "11", ...), or something only the
// game's conversion can tell (0 then).
constexpr int NAMES_NO_PUZZLE = -1;
int plainlyNamedPuzzle(const QString& text) {
    static const QRegularExpression plainNumber(QStringLiteral("^(0|[1-9][0-9]{0,5})$"));
    if (!plainNumber.match(text).hasMatch()) return 0;
    const int number = text.toInt();
    return number >= 1 && number <= 10 ? number : NAMES_NO_PUZZLE;
}

constexpr Qt::Key FOCUS_KEYS[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,
                                  Qt::Key_Escape, Qt::Key_Up,    Qt::Key_Down,  Qt::Key_Left,   Qt::Key_Right,
                                  Qt::Key_1,    Qt::Key_3,       Qt::Key_5,     Qt::Key_6,      Qt::Key_Menu};

}  // namespace

class WindowMonkeyTest : public QObject {
    Q_OBJECT

    kuorina::testing::PrivateSettings settings_;  // the aids' menu is among its targets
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
    QString setUpText_;
    // The written puzzle on the board, 1 to 10, or 0 while the monkey cannot
    // tell (the legend, or a number only the game's conversion reads).
    int puzzle_ = 0;
    // The board cell that this event's primary click went to, if any.
    std::optional<int> clickedCell_;
    // What the window showed before the event: cells, then answer squares.
    std::array<QRgb, 2 * CELL_COUNT> colourBefore_{};
    std::array<bool, CELL_COUNT> squareShownBefore_{};
    QRgb swatchBefore_ = 0;
    QString statusBefore_;
    int missesBefore_ = 0;
    // How often each effect was checked: a run that never met one checked nothing of it.
    int setUpsChecked_ = 0, placementsChecked_ = 0, missesChecked_ = 0;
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
        // With no other button held and no menu open (whose click it would
        // be), the press and the release both go to the element in front.
        if (button == Qt::LeftButton && held_ == Qt::NoButton && QApplication::activePopupWidget() == nullptr) {
            QWidget* front = window_->childAt(point);
            for (int cell = 0; cell < CELL_COUNT; ++cell) {
                if (front == cells_[static_cast<std::size_t>(cell)]) clickedCell_ = cell;
            }
        }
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

    static QRgb shown(const QWidget* widget) { return widget->palette().color(QPalette::Window).rgba(); }

    void rememberWhatIsShown() {
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const auto i = static_cast<std::size_t>(cell);
            colourBefore_[i] = shown(cells_[i]);
            colourBefore_[CELL_COUNT + i] = shown(squares_[i]);
            squareShownBefore_[i] = squares_[i]->isVisibleTo(window_.get());
        }
        swatchBefore_ = shown(paletteBoxes_[5]);
        statusBefore_ = status_->text();
        missesBefore_ = window_->game().missCount();
    }

    // A press of 問題セット: a fresh count and the new game's message, and
    // the written puzzle the text names set up, or the board left as it was.
    QString setUpProblem() {
        if (status_->text() != NEW_GAME) return QStringLiteral("after 問題セット, Label3 shows \"%1\"").arg(status_->text());
        if (textBoxes_[1]->text() != QStringLiteral("0")) return QStringLiteral("after 問題セット, Text2 shows \"%1\"").arg(textBoxes_[1]->text());
        const int named = plainlyNamedPuzzle(setUpText_);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const auto i = static_cast<std::size_t>(cell);
            QRgb cellColour = colourBefore_[i];
            QRgb squareColour = colourBefore_[CELL_COUNT + i];
            bool squareShown = squareShownBefore_[i];
            if (named > 0) {
                const auto& puzzle = WRITTEN_PUZZLES[static_cast<std::size_t>(named - 1)];
                cellColour = puzzle.givenAt(cell) == 0 ? WRITTEN_EMPTY : writtenColour(puzzle.givenAt(cell));
                squareColour = writtenColour(puzzle.solutionAt(cell));
                squareShown = false;
            } else if (named == 0) {
                break;
            }
            if (shown(cells_[i]) != cellColour || shown(squares_[i]) != squareColour ||
                squares_[i]->isVisibleTo(window_.get()) != squareShown) {
                return QStringLiteral("after 問題セット with \"%1\", cell %2 shows %3 and its square %4 (%5); expected %6 and %7 (%8)")
                    .arg(setUpText_.left(20)).arg(cell)
                    .arg(hex(QColor(shown(cells_[i]))), hex(QColor(shown(squares_[i]))),
                         squares_[i]->isVisibleTo(window_.get()) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                         hex(QColor(cellColour)), hex(QColor(squareColour)),
                         squareShown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            }
        }
        if (named != NAMES_NO_PUZZLE) puzzle_ = named;
        setUpsChecked_ += named != 0;
        return {};
    }

    // A click on an empty cell of a written puzzle, a colour chosen and the
    // game not lost: the cell takes the colour if it is the cell's answer,
    // else the click is a miss.
    QString cellClickProblem(int cell, int beeps) {
        const auto i = static_cast<std::size_t>(cell);
        const bool chosen = std::find(WRITTEN_PALETTE_RGB.begin(), WRITTEN_PALETTE_RGB.end(), swatchBefore_ & 0xFFFFFFu) != WRITTEN_PALETTE_RGB.end();
        if (puzzle_ == 0 || colourBefore_[i] != WRITTEN_EMPTY || !chosen || statusBefore_ == TOO_MANY_MISSES) return {};
        const QRgb answer = writtenColour(WRITTEN_PUZZLES[static_cast<std::size_t>(puzzle_ - 1)].solutionAt(cell));
        const QRgb now = shown(cells_[i]);
        if (swatchBefore_ == answer) {
            bool anyEmpty = false;
            for (const QWidget* other : cells_) anyEmpty |= shown(other) == WRITTEN_EMPTY;
            ++placementsChecked_;
            if (now == answer && beeps == (anyEmpty ? 0 : 1)) return {};
            return QStringLiteral("the right colour on cell %1 shows %2 with %3 beeps").arg(cell).arg(hex(QColor(now))).arg(beeps);
        }
        ++missesChecked_;
        if (now == WRITTEN_EMPTY && beeps == 1 && textBoxes_[1]->text() == QString::number(missesBefore_ + 1)) return {};
        return QStringLiteral("a wrong colour on cell %1 shows %2 with %3 beeps and Text2 \"%4\" after %5 misses")
            .arg(cell).arg(hex(QColor(now))).arg(beeps).arg(textBoxes_[1]->text()).arg(missesBefore_);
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

        if (setUpThisEvent_) return setUpProblem();
        if (clickedCell_) return cellClickProblem(*clickedCell_, beeps);
        return {};
    }

    void switchBothAidsOn() {
        note(QStringLiteral("both aids switched on from the window's menu"));
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::mouseClick(handle_, Qt::RightButton, {}, QPoint(29, 324));  // the window's background
        auto* menu = qobject_cast<AidsMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (QAction* item : menu->actions()) {
            if (item->isCheckable() && !item->isChecked()) item->trigger();
        }
        menu->close();
        QVERIFY(window_->aids().colourMarks && window_->aids().keyboardPlay);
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
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            if (!widget->isWindow()) targets_.push_back(widget);  // a menu is no place in the window
        }
        QVERIFY(status_ && timer_ && setPuzzleButton_ && textBoxes_[0] && textBoxes_[1] && textBoxes_[2]);

        connect(setPuzzleButton_, &QPushButton::clicked, this, [this] {
            setUpThisEvent_ = true;
            setUpText_ = textBoxes_[0]->text();
            setUpNumber_ = numberFromBoxText(setUpText_).value_or(std::numeric_limits<double>::quiet_NaN());
        });
        watcher_.emplace(window_->game(), designOfGame());
        if (const std::optional<std::string> broken = invariants::brokenInvariant(window_->game())) {
            QFAIL(broken->c_str());
        }

        int setUps = 0, wins = 0, losses = 0;
        for (int event = 0; event < events; ++event) {
            if (event == events / 2) switchBothAidsOn();
            const int beepsBefore = beeper_.count;
            setUpThisEvent_ = false;
            clickedCell_.reset();
            rememberWhatIsShown();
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
        qInfo("%d puzzles set up, %d won, %d lost, %d beeps; effects checked: %d set-ups, %d placements, %d misses", setUps,
              wins, losses, beeper_.count, setUpsChecked_, placementsChecked_, missesChecked_);
        // A run that never set up, won or lost a puzzle would check little.
        QVERIFY(setUps > 0);
        QVERIFY(wins > 0);
        QVERIFY(losses > 0);
        QVERIFY(setUpsChecked_ > 0);
        QVERIFY(placementsChecked_ > 0);
        QVERIFY(missesChecked_ > 0);
    }
};

QTEST_MAIN(WindowMonkeyTest)
#include "window_monkey_test.moc"
