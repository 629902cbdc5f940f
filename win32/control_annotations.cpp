// Dynamic annotation: the system's accessibility layer reports the values
// set here instead of the ones it would derive from the control.
#include "control_annotations.h"

#include <initguid.h>
// After initguid.h, so that the class and property ids are defined here.
#include <oleacc.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "accessible_names.h"
#include "element_windows.h"
#include "wide_text.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// UI Automation's LiveSetting property, as an annotation; its value Polite
// asks a screen reader to read a change once it has finished speaking.
constexpr MSAAPROPID LIVE_SETTING_PROPERTY{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG LIVE_SETTING_POLITE = 1;

bool isNamedControl(const ElementSpec& element) {
    return element.kind == ElementKind::Button || element.kind == ElementKind::TextBox;
}

}  // namespace

void ControlAnnotations::give(HWND form) {
    if (given_) return;
    given_ = true;
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services_)))) {
        services_ = nullptr;
        return;
    }
    for (const ElementSpec& element : windowElements()) {
        if (!isNamedControl(element)) continue;
        const auto description = accessibleDescriptionOf(element);
        HWND window = elementWindow(form, element.name, element.index);
        if (!description || window == nullptr) continue;
        const std::wstring name = wideText(description->name);
        if (SUCCEEDED(services_->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name.c_str()))) {
            named_.push_back(window);
        }
    }
    HWND label = elementWindow(form, STATUS_LABEL);
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = LIVE_SETTING_POLITE;
    if (label != nullptr &&
        SUCCEEDED(services_->SetHwndProp(label, OBJID_CLIENT, CHILDID_SELF, LIVE_SETTING_PROPERTY, polite))) {
        liveRegion_ = label;
        nameAfterMessage();
    }
}

void ControlAnnotations::announce(HWND label) {
    if (label == liveRegion_) nameAfterMessage();
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, label, OBJID_CLIENT, CHILDID_SELF);
}

void ControlAnnotations::nameAfterMessage() {
    std::wstring message(static_cast<std::size_t>(GetWindowTextLengthW(liveRegion_)) + 1, L'\0');
    message.resize(static_cast<std::size_t>(
        GetWindowTextW(liveRegion_, message.data(), static_cast<int>(message.size()))));
    MSAAPROPID name = PROPID_ACC_NAME;
    // No message, no name: the system's own is the label's empty text.
    if (message.empty()) {
        services_->ClearHwndProps(liveRegion_, OBJID_CLIENT, CHILDID_SELF, &name, 1);
    } else {
        services_->SetHwndPropStr(liveRegion_, OBJID_CLIENT, CHILDID_SELF, name, message.c_str());
    }
}

bool ControlAnnotations::annotates(HWND window) const {
    return window == liveRegion_ || std::find(named_.begin(), named_.end(), window) != named_.end();
}

void ControlAnnotations::clear() {
    if (services_ != nullptr) {
        MSAAPROPID name = PROPID_ACC_NAME;
        for (HWND window : named_) services_->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &name, 1);
        MSAAPROPID liveRegionProperties[] = {LIVE_SETTING_PROPERTY, PROPID_ACC_NAME};
        if (liveRegion_ != nullptr) {
            services_->ClearHwndProps(liveRegion_, OBJID_CLIENT, CHILDID_SELF, liveRegionProperties,
                                      static_cast<int>(std::size(liveRegionProperties)));
        }
        services_->Release();
        services_ = nullptr;
    }
    named_.clear();
    liveRegion_ = nullptr;
    if (comStarted_) CoUninitialize();
    comStarted_ = false;
}

}  // namespace kuorina
