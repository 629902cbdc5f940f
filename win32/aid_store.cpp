// Each aid is a DWORD, 0 or 1, named after its setting key.
#include "aid_store.h"

#include <string>

#include "wide_text.h"

namespace kuorina {
namespace {

std::wstring valueName(Aid aid) {
    for (const AidSwitch& aidSwitch : AID_SWITCHES) {
        if (aidSwitch.aid == aid) return wideText(aidSwitch.settingKey);
    }
    return {};
}

}  // namespace

PlayerAids rememberedAids() {
    PlayerAids aids;
    for (const AidSwitch& aidSwitch : AID_SWITCHES) {
        DWORD value = 0;
        DWORD size = sizeof value;
        const LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, AIDS_REGISTRY_KEY, valueName(aidSwitch.aid).c_str(),
                                          RRF_RT_REG_DWORD, nullptr, &value, &size);
        aids.set(aidSwitch.aid, read == ERROR_SUCCESS && value != 0);
    }
    return aids;
}

bool rememberAid(Aid aid, bool on) {
    const DWORD value = on ? 1 : 0;
    return RegSetKeyValueW(HKEY_CURRENT_USER, AIDS_REGISTRY_KEY, valueName(aid).c_str(), REG_DWORD, &value,
                           sizeof value) == ERROR_SUCCESS;
}

}  // namespace kuorina
