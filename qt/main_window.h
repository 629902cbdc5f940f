// The game's one window: builds its elements from the layout, owns the game,
// and turns each event into one game operation.
#pragma once

#include <QHash>
#include <QTimer>
#include <QWidget>
#include <array>

#include "board.h"
#include "outcome.h"
#include "outcome_view.h"
#include "player_aids.h"
#include "puzzle_game.h"

class QLabel;
class QLineEdit;

namespace kuorina {

class AidsMenu;
class Beeper;
class BoardRow;
class BoardStatus;
class BoxWidget;
class FocusRing;

class MainWindow : public QWidget, private OutcomeView {
    Q_OBJECT

public:
    // Creates every element with its design values and runs the window's
    // load, so the clock is stopped before the window can first show.
    explicit MainWindow(Beeper& beeper, QWidget* parent = nullptr);

    const PuzzleGame& game() const { return game_; }
    // The aids as the player has them now (player_aids.h).
    const PlayerAids& aids() const { return aids_; }

protected:
    // Keyboard play's keys, and Shift+F10 for the aids' menu, where the
    // focused element leaves a key to the window (main_window_aids.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    // The aids' menu, on the window's background, its labels and buttons,
    // and for the Menu key wherever the focus is but in a text box.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildElements();
    void wireEvents();
    void load();

    // The aids as the player left them, their menu and the focus ring.
    void setUpAids();
    void switchAid(Aid aid, bool on);
    void showAids();
    void openAidsMenu(const QPoint& globalPlace);
    void openAidsMenuAtFocus();
    // Whether keyboard play takes the key; then it has done what the key does.
    bool playKey(const QKeyEvent& event);

    // Writes every field the operation assigned into the element that shows
    // it, hands a new clock period to the timer and sounds the beeps; tells
    // assistive technology `told` of it, before the status message it may
    // bring; and describes the board anew.
    void showOutcome(const Outcome& outcome, const std::string& told = {});
    void showBoxColour(const ElementSpec& box, ColourValue colour, const std::string& description) override;
    void showAnswerSquare(int cell, bool visible) override;
    void showBoxText(const ElementSpec& textBox, const std::string& text) override;
    void showStatus(const std::string& message) override;
    void setClockPeriod(int periodMs) override;
    void beep() override;

    // The number box's text read afresh; a text that is no number names no puzzle.
    double numberBoxValue() const;
    void stepNumberUp();
    void stepNumberDown();
    void stepNumber(const QString& text);

    // The actions whose outcome assistive technology is told of.
    void clickCell(int cell);
    void clickPalette();
    void toggleAnswers();
    void tellOutcome();
    // The rows' overviews and the count of empty cells, as the board now stands.
    void describeBoard();

    Beeper& beeper_;
    PuzzleGame game_;
    QTimer timer_;
    std::array<BoxWidget*, CELL_COUNT> cells_{};
    std::array<BoxWidget*, CELL_COUNT> answerSquares_{};
    BoxWidget* swatch_ = nullptr;
    QLineEdit* numberBox_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    std::array<BoardRow*, BOARD_SIDE> rows_{};
    BoardStatus* boardStatus_ = nullptr;
    // While an outcome is shown: what is still to be told of it, and whether
    // the focused box told a new colour.
    QString told_;
    bool focusToldColour_ = false;
    QHash<QString, QWidget*> elements_;  // by object name

    PlayerAids aids_;
    QList<BoxWidget*> colouredBoxes_;  // the boxes that show a colour's mark
    AidsMenu* aidsMenu_ = nullptr;
    FocusRing* focusRing_ = nullptr;
};

}  // namespace kuorina
