// Shared helpers of the window tests: a silent beeper that counts, mouse
// input delivered to whatever element is in front at a window point, and
// settings of the test's own with a window that reads them.
#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "counting_beeper.h"
#include "main_window.h"

namespace kuorina::testing {

// The front-most element at a point of the window's client area.
inline QWidget* frontAt(QWidget& window, QPoint point) { return window.childAt(point); }

// A primary-button click at a window point, received by whatever the
// window's stacking puts in front there.
inline void clickAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = frontAt(window, point);
    QVERIFY2(target != nullptr, "nothing at that point");
    QTest::mouseClick(target, button, {}, target->mapFrom(&window, point));
}

inline QPoint centreOf(const QWidget* widget, const QWidget& window) {
    return widget->mapTo(&window, widget->rect().center());
}

// The user's settings, where the window keeps the player's aids, in a fresh
// folder of the test's own for as long as this lives: a test neither reads
// the player's own switches nor leaves any of its own behind.
class PrivateSettings {
public:
    PrivateSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path()); }

    // Every file in the folder, by its path inside it.
    QStringList files() const {
        QStringList found;
        for (const QString& entry : QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            found << entry;
            for (const QString& inner : QDir(folder_.filePath(entry)).entryList(QDir::Files)) found << entry + u'/' + inner;
        }
        return found;
    }
    // The window's settings file as the player would read it.
    QString windowSettingsText() const {
        QFile file(folder_.filePath(QStringLiteral("kuorina/kuorina.conf")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void write(const QString& text) const {
        QDir(folder_.path()).mkpath(QStringLiteral("kuorina"));
        QFile file(folder_.filePath(QStringLiteral("kuorina/kuorina.conf")));
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }

private:
    QTemporaryDir folder_;
};

// A window of the test's own, with settings of its own, shown and given the
// keyboard as the player meets it.
class TestWindow {
public:
    // Opens the window, or opens it again as a restart would; where a text
    // is given, the settings file holds it first.
    void open(const QString& settingsText = {}) {
        window_.reset();
        if (!settingsText.isEmpty()) settings_.write(settingsText);
        window_ = std::make_unique<MainWindow>(beeper_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void close() { window_.reset(); }

    MainWindow& window() const { return *window_; }
    // Where input goes through Qt's own path, as the window system's would.
    QWindow* handle() const { return window_->windowHandle(); }
    const PrivateSettings& settings() const { return settings_; }
    CountingBeeper& beeper() { return beeper_; }
    template <typename Widget = QWidget>
    Widget* named(const QString& name) const {
        return window_->findChild<Widget*>(name);
    }

private:
    PrivateSettings settings_;
    CountingBeeper beeper_;
    std::unique_ptr<MainWindow> window_;
};

// A window test whose every case starts from a fresh TestWindow.
class FreshWindowTest : public QObject {
protected:
    void startFresh() { subject_ = std::make_unique<TestWindow>(); }
    void finish() { subject_.reset(); }

    TestWindow& subject() const { return *subject_; }
    void open(const QString& settingsText = {}) { subject_->open(settingsText); }
    MainWindow& window() const { return subject_->window(); }
    QWindow* handle() const { return subject_->handle(); }
    template <typename Widget = QWidget>
    Widget* named(const QString& name) const {
        return subject_->named<Widget>(name);
    }

private:
    std::unique_ptr<TestWindow> subject_;
};

}  // namespace kuorina::testing
