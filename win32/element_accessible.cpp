// One element's accessible object: every question the layout has no answer
// to goes to the object the system makes for the window, which knows its
// place, state, parent and children.
#include "element_accessible.h"

#include <commctrl.h>

#include <string>

#include "accessibility_library.h"
#include "accessible_names.h"
#include "box_window.h"
#include "element_windows.h"
#include "wide_text.h"
#include "window_layout.h"

namespace kuorina {
namespace {

LONG roleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Cell: return ROLE_SYSTEM_CELL;
        case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
        case AccessibleRole::Button:
        case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Separator: return ROLE_SYSTEM_SEPARATOR;
        case AccessibleRole::EditableText: return ROLE_SYSTEM_TEXT;
        // The status label's live setting, an annotation, makes it heard.
        case AccessibleRole::StaticText:
        case AccessibleRole::Status: return ROLE_SYSTEM_STATICTEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Null for an empty text, which IAccessible reports as S_FALSE. Only an
// object's methods call it, and an object exists only once the
// accessibility library is loaded.
HRESULT giveText(const std::string& utf8, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (utf8.empty()) return S_FALSE;
    *out = accessibilityLibrary()->sysAllocString(wideText(utf8).c_str());
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

bool isBox(const ElementSpec& element) {
    return element.kind == ElementKind::Box || element.kind == ElementKind::Picture;
}

}  // namespace

class ElementAccessible final : public IAccessible {
public:
    // Null when the system makes no object for the window.
    static ElementAccessible* create(HWND window, const ElementSpec& element) {
        const AccessibilityLibrary* library = accessibilityLibrary();
        IAccessible* standard = nullptr;
        if (library == nullptr || FAILED(library->createStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                                           reinterpret_cast<void**>(&standard)))) {
            return nullptr;
        }
        return new ElementAccessible(window, element, standard);
    }

    // The window is going: every later question fails.
    void disconnect() {
        window_ = nullptr;
        if (standard_ != nullptr) standard_->Release();
        standard_ = nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // Clients call IAccessible directly; no type library describes it here.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // What the layout says.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        const auto description = accessibleDescriptionOf(element_);
        // The status label has no name of its own: its message, its window text, is its name.
        if (!isSelf(child) || !description || description->name.empty()) {
            return standard_->get_accName(child, name);
        }
        return giveText(description->name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        const auto description = accessibleDescriptionOf(element_);
        if (!isSelf(child) || !description) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = roleOf(description->role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        if (!isSelf(child) || !isBox(element_)) return standard_->get_accDescription(child, description);
        return giveText(shownColourDescription(element_, boxColour(window_)), description);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        if (!isSelf(child) || !isBox(element_)) return standard_->get_accDefaultAction(child, action);
        const bool clicks = accessibleClickTarget(element_) != nullptr;
        return giveText(clicks ? std::string(CLICK_ACTION_NAME) : std::string(), action);
    }
    // An answer square's click is its cell's, and leaves the focus on the
    // square, where the screen reader is.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        if (!isSelf(child) || !isBox(element_)) return standard_->accDoDefaultAction(child);
        const ElementSpec* target = accessibleClickTarget(element_);
        if (target == nullptr) return DISP_E_MEMBERNOTFOUND;
        if (target == &element_) {
            clickBox(window_);
        } else if (HWND targetWindow = elementWindow(GetAncestor(window_, GA_ROOT), target->name, target->index)) {
            clickBox(targetWindow, false);
        }
        return S_OK;
    }
    // A board cell's help is the board around it: its row, and the empty cells.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (window_ == nullptr) return CO_E_OBJNOTCONNECTED;
        if (!isSelf(child) || element_.name != BOARD_CELL) return standard_->get_accHelp(child, help);
        std::string text;
        SendMessageW(GetAncestor(window_, GA_ROOT), BOARD_AT_A_GLANCE_ASKED, static_cast<WPARAM>(element_.index),
                     reinterpret_cast<LPARAM>(&text));
        return giveText(text, help);
    }

    // What the system's object for the window says.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return forward(&IAccessible::get_accParent, parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return forward(&IAccessible::get_accChildCount, count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return forward(&IAccessible::get_accChild, child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return forward(&IAccessible::get_accValue, child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return forward(&IAccessible::get_accState, child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return forward(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
        return forward(&IAccessible::get_accFocus, focused);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
        return forward(&IAccessible::get_accSelection, selected);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
        return forward(&IAccessible::accSelect, how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return forward(&IAccessible::accLocation, left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return forward(&IAccessible::accNavigate, direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        return forward(&IAccessible::accHitTest, x, y, hit);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return forward(&IAccessible::put_accName, child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return forward(&IAccessible::put_accValue, child, value);
    }

private:
    ElementAccessible(HWND window, const ElementSpec& element, IAccessible* standard)
        : window_(window), element_(element), standard_(standard) {}
    ~ElementAccessible() { disconnect(); }

    template <typename Method, typename... Arguments>
    HRESULT forward(Method method, Arguments... arguments) {
        if (standard_ == nullptr) return CO_E_OBJNOTCONNECTED;
        return (standard_->*method)(arguments...);
    }

    LONG references_ = 1;
    HWND window_;
    const ElementSpec& element_;
    IAccessible* standard_;
};

std::optional<LRESULT> AccessibleServer::answer(HWND window, WPARAM wParam, LPARAM lParam) {
    // The object id is a 32-bit value, whatever the width of lParam.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return std::nullopt;
    if (SendMessageW(GetAncestor(window, GA_ROOT), ASSISTIVE_TECHNOLOGY_ASKED, 0, reinterpret_cast<LPARAM>(window)) !=
        0) {
        return std::nullopt;
    }
    if (object_ == nullptr) {
        const ElementSpec* element = elementOfId(GetDlgCtrlID(window));
        if (element == nullptr) return std::nullopt;
        // The object is handed over through COM, which this thread may not
        // have started yet.
        if (!comStarted_) comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        object_ = ElementAccessible::create(window, *element);
        if (object_ == nullptr) return std::nullopt;
    }
    return accessibilityLibrary()->lresultFromObject(IID_IAccessible, wParam, object_);
}

AccessibleServer::~AccessibleServer() {
    if (object_ != nullptr) {
        object_->disconnect();
        CoDisconnectObject(object_, 0);
        object_->Release();
    }
    if (comStarted_) CoUninitialize();
}

namespace {

LRESULT CALLBACK serveFromSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR data) {
    auto* server = reinterpret_cast<AccessibleServer*>(data);
    if (message == WM_GETOBJECT) {
        if (const std::optional<LRESULT> answered = server->answer(control, wParam, lParam)) return *answered;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, serveFromSubclass, id);
        delete server;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void serveAccessibleObject(HWND control) {
    auto* server = new AccessibleServer;
    if (!SetWindowSubclass(control, serveFromSubclass, 0, reinterpret_cast<DWORD_PTR>(server))) delete server;
}

}  // namespace kuorina
