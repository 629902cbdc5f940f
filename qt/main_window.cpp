// Builds the window from the layout table and wires its events to the game.
#include "main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <utility>

#include "accessibility.h"
#include "accessible_names.h"
#include "announcer.h"
#include "beeper.h"
#include "board_row.h"
#include "board_status.h"
#include "box_widget.h"
#include "element_factory.h"
#include "focus_order.h"
#include "number_box.h"
#include "spoken_outcome.h"
#include "text_box_accessible.h"
#include "window_layout.h"

namespace kuorina {
namespace {

template <typename Widget>
Widget* element(QWidget* window, std::string_view name, int index = NO_INDEX) {
    return window->findChild<Widget*>(elementObjectName(name, index));
}

}  // namespace

MainWindow::MainWindow(Beeper& beeper, QWidget* parent)
    : QWidget(parent), beeper_(beeper), game_(designOfGame()) {
    buildElements();
    describeForAssistiveTechnology(*this);
    // What the opening cells, answer squares and swatch show, before any
    // operation writes them: the legend's colours say what they mark, and
    // the swatch that it holds no colour yet.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        describeColour(*cells_[i], shownColourDescription(*findElement(BOARD_CELL, cell), game_.cellColour(cell)));
        describeColour(*answerSquares_[i],
                       shownColourDescription(*findElement(ANSWER_SQUARE, cell), game_.answerColour(cell)));
    }
    describeColour(*swatch_, shownColourDescription(*findElement(PALETTE_BOX, SWATCH_SLOT), game_.swatchColour()));
    describeBoard();
    wireEvents();
    load();
    setUpAids();
}

void MainWindow::buildElements() {
    buildWindow(*this);
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        cells_[i] = element<BoxWidget>(this, BOARD_CELL, cell);
        answerSquares_[i] = element<BoxWidget>(cells_[i], ANSWER_SQUARE, cell);
    }
    swatch_ = element<BoxWidget>(this, PALETTE_BOX, SWATCH_SLOT);
    numberBox_ = element<QLineEdit>(this, NUMBER_BOX);
    statusLabel_ = element<QLabel>(this, STATUS_LABEL);
    for (int row = 0; row < BOARD_SIDE; ++row) {
        QList<QWidget*> boxes;
        for (int column = 0; column < BOARD_SIDE; ++column) {
            const auto cell = static_cast<std::size_t>(cellAt(row, column));
            boxes << cells_[cell] << answerSquares_[cell];
        }
        rows_[static_cast<std::size_t>(row)] = new BoardRow(row, boxes, this);
    }
    boardStatus_ = new BoardStatus(this);
    // Every element by its name, found in one walk of the window.
    for (QWidget* widget : findChildren<QWidget*>()) elements_.insert(widget->objectName(), widget);

    // A child of the window like every element, found by its name; as a
    // member it leaves its parent before the window deletes its children.
    timer_.setObjectName(elementObjectName(CLOCK_TIMER));
    timer_.setParent(this);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TIMER_DESIGN_PERIOD_MS);
}

void MainWindow::wireEvents() {
    for (BoxWidget* cell : cells_) {
        connect(cell, &BoxWidget::clicked, this, &MainWindow::clickCell);
    }
    for (int slot : PALETTE_BOX_SLOTS) {
        auto* box = element<BoxWidget>(this, PALETTE_BOX, slot);
        connect(box, &BoxWidget::pressed, this, [this](int index) { showOutcome(game_.pressPalette(index)); });
        connect(box, &BoxWidget::clicked, this, &MainWindow::clickPalette);
    }
    connect(element<QPushButton>(this, SET_PUZZLE_BUTTON), &QPushButton::clicked, this,
            [this] { showOutcome(game_.setPuzzle(numberBoxValue())); });
    connect(element<QPushButton>(this, ANSWER_BUTTON), &QPushButton::clicked, this, &MainWindow::toggleAnswers);
    connect(element<QPushButton>(this, STEP_UP_BUTTON), &QPushButton::clicked, this, &MainWindow::stepNumberUp);
    connect(element<QPushButton>(this, STEP_DOWN_BUTTON), &QPushButton::clicked, this, &MainWindow::stepNumberDown);
    connect(&timer_, &QTimer::timeout, this, [this] { showOutcome(game_.tickClock()); });

    // Tab walks the window in the shared focus order, from board cell 0,
    // which holds the focus at the start.
    QWidget* previous = nullptr;
    for (const ElementRef& ref : focusOrder()) {
        QWidget* next = element<QWidget>(this, ref.name, ref.index);  // answer squares inside their cells too
        if (previous != nullptr) setTabOrder(previous, next);
        previous = next;
    }
    cells_[0]->setFocus();
}

void MainWindow::load() { showOutcome(game_.openClock()); }

void MainWindow::showOutcome(const Outcome& outcome, const std::string& told) {
    told_ = QString::fromStdString(told);
    focusToldColour_ = false;
    kuorina::showOutcome(game_, outcome, *this);
    tellOutcome();
    describeBoard();
}

void MainWindow::clickCell(int cell) {
    const int missesBefore = game_.missCount();
    const Outcome outcome = game_.clickCell(cell);
    showOutcome(outcome, toldOfCellClick(game_, cell, missesBefore, outcome));
}

void MainWindow::clickPalette() {
    const Outcome outcome = game_.clickPalette();
    showOutcome(outcome, toldOfPaletteClick(game_));
}

void MainWindow::toggleAnswers() {
    const Outcome outcome = game_.toggleAnswers();
    showOutcome(outcome, toldOfAnswerToggle(game_));
}

// Once, and not where the focused box's new colour has told it: a screen
// reader speaks the focused element's new description.
void MainWindow::tellOutcome() {
    const QString told = std::exchange(told_, {});
    if (!focusToldColour_) boardStatus_->announcer().announce(told);
}

void MainWindow::describeBoard() {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        rows_[static_cast<std::size_t>(row)]->setOverview(QString::fromStdString(rowOverview(game_, row)));
    }
    boardStatus_->setSummary(QString::fromStdString(emptyCellsText(game_)));
}

void MainWindow::showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) {
    auto* widget = static_cast<BoxWidget*>(elements_.value(elementObjectName(box.name, box.index)));
    widget->setColour(colour);
    if (describeColour(*widget, description) && widget->hasFocus()) focusToldColour_ = true;
}

void MainWindow::showAnswerSquare(int cell, bool visible) {
    answerSquares_[static_cast<std::size_t>(cell)]->setVisible(visible);
}

void MainWindow::showBoxText(const ElementSpec& textBox, const std::string& text) {
    setTextUntold(*static_cast<QLineEdit*>(elements_.value(elementObjectName(textBox.name))),
                  QString::fromStdString(text));
}

// The outcome first, then the message it led to (a success after its placement).
void MainWindow::showStatus(const std::string& message) {
    tellOutcome();
    kuorina::showStatus(*statusLabel_, QString::fromStdString(message));
}

void MainWindow::setClockPeriod(int periodMs) {
    if (periodMs == 0) {
        timer_.stop();
    } else {
        timer_.start(periodMs);
    }
}

void MainWindow::beep() { beeper_.beep(); }

double MainWindow::numberBoxValue() const {
    return numberFromBoxText(numberBox_->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

void MainWindow::stepNumberUp() { stepNumber(boxTextSteppedUp(numberBox_->text())); }

void MainWindow::stepNumberDown() { stepNumber(boxTextSteppedDown(numberBox_->text())); }

// Told as the puzzle it names, not as the box's new text.
void MainWindow::stepNumber(const QString& text) {
    setTextUntold(*numberBox_, text);
    boardStatus_->announcer().announce(QString::fromStdString(toldOfNumberStep(text.toStdString())));
}

}  // namespace kuorina
