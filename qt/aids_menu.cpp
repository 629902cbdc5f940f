// Two check items, each telling of its switch as the player turns it.
#include "aids_menu.h"

namespace kuorina {
namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

AidsMenu::AidsMenu(const PlayerAids& aids, QWidget* parent) : QMenu(fromView(AIDS_HEADING), parent) {
    addSection(fromView(AIDS_HEADING));
    for (const AidSwitch& aidSwitch : AID_SWITCHES) {
        QAction* item = addAction(fromView(aidSwitch.label));
        item->setCheckable(true);
        item->setChecked(aids.has(aidSwitch.aid));
        connect(item, &QAction::toggled, this, [this, aid = aidSwitch.aid](bool on) { emit aidSwitched(aid, on); });
    }
}

}  // namespace kuorina
