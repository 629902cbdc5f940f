// Runs the real window's clock for a while and compares each second shown in
// the time box with a steady clock started at the set-puzzle press.
//
//   clock_accuracy [seconds, default 600]
//
// For every count n shown, its delay is the moment it appeared minus n
// seconds after the press: the count is a second behind the wall clock when
// a delay reaches 1000 ms, and a drift shows as delays that grow with n.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "beeper.h"
#include "fonts.h"
#include "main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

class SilentBeeper : public kuorina::Beeper {
public:
    void beep() override {}
};

// " h: m: s" as seconds, or -1 for any other text.
int secondsShown(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() != 3) return -1;
    int total = 0;
    for (const QString& piece : pieces) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (!ok) return -1;
        total = total * 60 + value;
    }
    return total;
}

struct Sample {
    int shown;
    double atMs;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    kuorina::installFontSubstitutes();
    SilentBeeper beeper;
    kuorina::MainWindow window(beeper);
    window.show();

    auto* timeBox = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
    auto* setPuzzle = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    if (timeBox == nullptr || setPuzzle == nullptr) return 2;

    std::vector<Sample> samples;
    Clock::time_point start;
    QObject::connect(timeBox, &QLineEdit::textChanged, [&](const QString& text) {
        samples.push_back({secondsShown(text), std::chrono::duration<double, std::milli>(Clock::now() - start).count()});
    });
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        setPuzzle->click();
        QTimer::singleShot(seconds * 1000 + 500, &application, &QApplication::quit);
    });
    QApplication::exec();

    // Delays of the counts 1 onward, and their trend by least squares.
    std::vector<Sample> ticks;
    for (const Sample& sample : samples) {
        if (sample.shown >= 1) ticks.push_back(sample);
    }
    if (ticks.empty()) {
        std::fprintf(stderr, "clock_accuracy: the time box never counted\n");
        return 1;
    }
    double maxDelay = -1e9, minDelay = 1e9, sumN = 0, sumD = 0, sumNN = 0, sumND = 0;
    for (const Sample& tick : ticks) {
        const double delay = tick.atMs - 1000.0 * tick.shown;
        maxDelay = std::max(maxDelay, delay);
        minDelay = std::min(minDelay, delay);
        sumN += tick.shown;
        sumD += delay;
        sumNN += double(tick.shown) * tick.shown;
        sumND += tick.shown * delay;
    }
    const double n = static_cast<double>(ticks.size());
    const double slope = (n * sumND - sumN * sumD) / std::max(1.0, n * sumNN - sumN * sumN);  // ms per second shown
    const Sample& last = ticks.back();
    std::printf("ran_seconds=%d\nlast_count=%d\nticks_seen=%zu\n", seconds, last.shown, ticks.size());
    std::printf("delay_first_ms=%.2f\ndelay_last_ms=%.2f\ndelay_min_ms=%.2f\ndelay_max_ms=%.2f\n",
                ticks.front().atMs - 1000.0 * ticks.front().shown, last.atMs - 1000.0 * last.shown, minDelay, maxDelay);
    std::printf("drift_ms_per_10_min=%.3f\n", slope * 600);
    std::printf("counts_missing=%d\n", last.shown - static_cast<int>(ticks.size()));
    return 0;
}
