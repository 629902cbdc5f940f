// The benchmarks' baseline: a bare Qt Widgets window of the game's size and
// place, holding three dozen plain coloured boxes and no game, no text.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int COLUMNS = 6;
constexpr int ROWS = 6;

void addBox(QWidget* window, const QRect& place, const QColor& colour) {
    auto* box = new QWidget(window);
    box->setGeometry(place);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, colour);
    box->setPalette(colours);
    box->setAutoFillBackground(true);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(114, 110, 545, 644);
    // A red box where the game has its red palette box, at 32,312 and
    // 25 x 25: the benchmark takes the first frame that shows it.
    addBox(&window, QRect(32, 312, 25, 25), QColor(255, 0, 0));
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (row == 0 && column == 0) continue;
            addBox(&window, QRect(32 + 48 * column, 24 + 48 * row + (row >= 5 ? 100 : 0), 41, 41),
                   QColor::fromHsv((row * COLUMNS + column) * 10, 160, 230));
        }
    }
    window.show();
    return QApplication::exec();
}
