// The aids in QSettings, one key a switch, "true" or "false".
#include "aid_settings.h"

#include <QSettings>

namespace kuorina {
namespace {

QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(SETTINGS_ORGANISATION),
                     QString::fromUtf8(SETTINGS_APPLICATION));
}

QString keyOf(const AidSwitch& aidSwitch) {
    return QString::fromUtf8(aidSwitch.settingKey.data(), static_cast<qsizetype>(aidSwitch.settingKey.size()));
}

}  // namespace

PlayerAids loadPlayerAids() {
    const QSettings settings = userSettings();
    PlayerAids aids;
    // Only what a switch writes turns an aid on; a file edited by hand into
    // anything else leaves it off.
    for (const AidSwitch& aidSwitch : AID_SWITCHES) {
        aids.set(aidSwitch.aid, settings.value(keyOf(aidSwitch)).toString() == QLatin1String("true"));
    }
    return aids;
}

bool savePlayerAid(Aid aid, bool on) {
    QSettings settings = userSettings();
    for (const AidSwitch& aidSwitch : AID_SWITCHES) {
        if (aidSwitch.aid == aid) settings.setValue(keyOf(aidSwitch), on);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace kuorina
