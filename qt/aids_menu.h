// The window's context menu, where the player finds the aids: under their
// heading, one check item a switch, in the order the layout offers them.
#pragma once

#include <QMenu>

#include "player_aids.h"

namespace kuorina {

class AidsMenu final : public QMenu {
    Q_OBJECT

public:
    AidsMenu(const PlayerAids& aids, QWidget* parent);

signals:
    // The player turned a switch.
    void aidSwitched(kuorina::Aid aid, bool on);
};

}  // namespace kuorina
