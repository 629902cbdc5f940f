// Builds the window from the layout table and wires its events to the game.
#include "main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "accessibility.h"
#include "accessible_names.h"
#include "beeper.h"
#include "box_widget.h"
#include "element_factory.h"
#include "focus_order.h"
#include "number_box.h"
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

void MainWindow::showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) {
    auto* widget = static_cast<BoxWidget*>(elements_.value(elementObjectName(box.name, box.index)));
    widget->setColour(colour);
    describeColour(*widget, description);
}

void MainWindow::showAnswerSquare(int cell, bool visible) {
    answerSquares_[static_cast<std::size_t>(cell)]->setVisible(visible);
}

void MainWindow::showBoxText(const ElementSpec& textBox, const std::string& text) {
    static_cast<QLineEdit*>(elements_.value(elementObjectName(textBox.name)))->setText(QString::fromStdString(text));
}

void MainWindow::showStatus(const std::string& message) {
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

void MainWindow::stepNumberUp() { numberBox_->setText(boxTextSteppedUp(numberBox_->text())); }

void MainWindow::stepNumberDown() { numberBox_->setText(boxTextSteppedDown(numberBox_->text())); }

}  // namespace kuorina
