// Builds the window from the layout table and wires its events to the game.
#include "main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "accessibility.h"
#include "beeper.h"
#include "box_widget.h"
#include "element_factory.h"
#include "number_box.h"
#include "qt_colour.h"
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
    // What the opening cells and swatch show, before any operation writes
    // them: the swatch says it holds no colour yet.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        describeCell(*cells_[static_cast<std::size_t>(cell)], game_.cellColour(cell));
    }
    describeSwatch(*swatch_, game_.swatchColour());
    wireEvents();
    load();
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
    missBox_ = element<QLineEdit>(this, MISS_BOX);
    timeBox_ = element<QLineEdit>(this, TIME_BOX);
    statusLabel_ = element<QLabel>(this, STATUS_LABEL);

    // A child of the window like every element, found by its name; as a
    // member it leaves its parent before the window deletes its children.
    timer_.setObjectName(elementObjectName(CLOCK_TIMER));
    timer_.setParent(this);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TIMER_DESIGN_PERIOD_MS);
}

void MainWindow::wireEvents() {
    for (BoxWidget* cell : cells_) {
        connect(cell, &BoxWidget::clicked, this, [this](int index) { showOutcome(game_.clickCell(index)); });
    }
    for (int slot : PALETTE_BOX_SLOTS) {
        auto* box = element<BoxWidget>(this, PALETTE_BOX, slot);
        connect(box, &BoxWidget::pressed, this, [this](int index) { showOutcome(game_.pressPalette(index)); });
        connect(box, &BoxWidget::clicked, this, [this](int) { showOutcome(game_.clickPalette()); });
    }
    connect(element<QPushButton>(this, SET_PUZZLE_BUTTON), &QPushButton::clicked, this,
            [this] { showOutcome(game_.setPuzzle(numberBoxValue())); });
    connect(element<QPushButton>(this, ANSWER_BUTTON), &QPushButton::clicked, this,
            [this] { showOutcome(game_.toggleAnswers()); });
    connect(element<QPushButton>(this, STEP_UP_BUTTON), &QPushButton::clicked, this, &MainWindow::stepNumberUp);
    connect(element<QPushButton>(this, STEP_DOWN_BUTTON), &QPushButton::clicked, this, &MainWindow::stepNumberDown);
    connect(&timer_, &QTimer::timeout, this, [this] { showOutcome(game_.tickClock()); });

    // Keys reach the buttons and text boxes in this order; the boxes come
    // first, starting with board cell 0, which holds the focus at the start.
    QWidget* previous = cells_[0];
    const auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        if (cell > 0) chain(cells_[static_cast<std::size_t>(cell)]);
        chain(answerSquares_[static_cast<std::size_t>(cell)]);
    }
    for (int slot : PALETTE_BOX_SLOTS) chain(element<QWidget>(this, PALETTE_BOX, slot));
    for (std::string_view name : {SET_PUZZLE_BUTTON, ANSWER_BUTTON, STEP_UP_BUTTON, STEP_DOWN_BUTTON, NUMBER_BOX,
                                  MISS_BOX, TIME_BOX, COVER_PICTURE}) {
        chain(element<QWidget>(this, name));
    }
    cells_[0]->setFocus();
}

void MainWindow::load() { showOutcome(game_.openClock()); }

void MainWindow::showOutcome(const Outcome& outcome) {
    const FieldSet assigned = outcome.assigned;
    if (assigned.contains(Field::CellColour)) showCellColours();
    if (assigned.contains(Field::AnswerColour) || assigned.contains(Field::AnswerVisible)) showAnswers();
    if (assigned.contains(Field::SwatchColour)) {
        swatch_->setColour(toQColor(game_.swatchColour(), swatch_->palette()));
        describeSwatch(*swatch_, game_.swatchColour());
    }
    if (assigned.contains(Field::StatusText)) showStatus(*statusLabel_, QString::fromStdString(game_.statusText()));
    if (assigned.contains(Field::MissBoxText)) missBox_->setText(QString::fromStdString(game_.missBoxText()));
    if (assigned.contains(Field::TimeBoxText)) timeBox_->setText(QString::fromStdString(game_.timeBoxText()));
    if (assigned.contains(Field::ClockPeriod)) {
        // Only the clock's own start and stop reach the timer, so no other
        // event re-arms a running one.
        const int period = game_.clock().clockPeriod();
        if (period == 0) {
            timer_.stop();
        } else {
            timer_.start(period);
        }
    }
    for (int beep = 0; beep < outcome.beeps; ++beep) beeper_.beep();
}

void MainWindow::showCellColours() {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        BoxWidget* box = cells_[static_cast<std::size_t>(cell)];
        box->setColour(toQColor(game_.cellColour(cell), box->palette()));
        describeCell(*box, game_.cellColour(cell));
    }
}

void MainWindow::showAnswers() {
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        BoxWidget* square = answerSquares_[static_cast<std::size_t>(cell)];
        square->setColour(toQColor(game_.answerColour(cell), square->palette()));
        square->setVisible(game_.answerVisible(cell));
    }
}

double MainWindow::numberBoxValue() const {
    return numberFromBoxText(numberBox_->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

void MainWindow::stepNumberUp() { numberBox_->setText(boxTextSteppedUp(numberBox_->text())); }

void MainWindow::stepNumberDown() { numberBox_->setText(boxTextSteppedDown(numberBox_->text())); }

}  // namespace kuorina
