/*
 * Gives a window its own accessible name and description, while the system's standard object
 * answers the rest of IAccessible. MakeNamedAccessible fetches that standard object and wraps it
 * in a reference-counted COM object, which holds it, and its child enumerator if it has one, until
 * the last reference is released. A request for either word, made directly or through Invoke, is
 * answered from the shared words when it concerns the control itself and the word is not empty;
 * otherwise it is passed on.
 */
#include "platform/ui/win32/NamedAccessible.h"

#include <new>
#include <utility>

namespace platform::ui::win32 {
namespace {

// True when the request is about the control itself and not one of its children: the child id is
// CHILDID_SELF, or the VARIANT is empty, which counts as the same.
bool IsSelf(const VARIANT& child) {
    return (child.vt == VT_I4 && child.lVal == CHILDID_SELF) || child.vt == VT_EMPTY;
}

// `word` as a new string for the caller, the way the accessible calls give their texts.
HRESULT Answer(const std::wstring& word, BSTR* out) {
    // Checked before the string is allocated, so there is never a string without a place to put
    // it. On success the caller owns the string and frees it with SysFreeString.
    if (out == nullptr) {
        return E_INVALIDARG;
    }
    *out = SysAllocStringLen(word.data(), static_cast<UINT>(word.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Also an IOleWindow (which window it belongs to: WindowFromAccessibleObject asks) and, as the standard
// object is, an enumerator of its children; every interface it hands out is its own, so that a reader that
// asks any of them for IAccessible comes back to this object, not to the standard one behind it.
class NamedAccessible final : public IAccessible, public IOleWindow, public IEnumVARIANT {
  public:
    // Takes over the caller's reference to `standard` without an AddRef of its own, so the caller
    // must not release it once the object exists.
    NamedAccessible(HWND window, IAccessible* standard, std::shared_ptr<const AccessibleWords> words)
        : window_(window), standard_(standard), words_(std::move(words)) {
        // Success adds a reference that the destructor gives back. Failure is not an error: the
        // object then works without an enumerator, and its QueryInterface refuses IEnumVARIANT.
        if (FAILED(standard_->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children_)))) {
            children_ = nullptr;
        }
    }
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        // IUnknown is inherited through three bases, so one of them has to be chosen and kept to:
        // COM callers compare IUnknown pointers to tell whether two interfaces belong to the same
        // object. IDispatch is a base of IAccessible and shares its pointer.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (IsEqualIID(iid, IID_IOleWindow)) {
            *out = static_cast<IOleWindow*>(this);
        } else if (IsEqualIID(iid, IID_IEnumVARIANT) && children_ != nullptr) {
            *out = static_cast<IEnumVARIANT*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The caller gets a reference of its own with the pointer and must release it.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: the standard object's type information; a script that reads the name or the description
    // through Invoke hears the same words as a caller of the methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override {
        // Only a property read with at most one argument and a place for the result is answered
        // here. Anything else, such as setting the name, goes to the standard object.
        if ((member == DISPID_ACC_NAME || member == DISPID_ACC_DESCRIPTION) &&
            (flags & DISPATCH_PROPERTYGET) && parameters != nullptr && parameters->cArgs <= 1 &&
            result != nullptr) {
            VARIANT child;
            VariantInit(&child);
            // With no argument the question is about the control itself, so CHILDID_SELF stands in
            // for the missing child.
            child.vt = VT_I4;
            child.lVal = CHILDID_SELF;
            if (parameters->cArgs == 1) {
                // A plain copy of the caller's VARIANT: what it may refer to still belongs to the
                // caller, so it is not cleared here.
                child = parameters->rgvarg[0];
            }
            BSTR text = nullptr;
            const HRESULT got =
                member == DISPID_ACC_NAME ? get_accName(child, &text) : get_accDescription(child, &text);
            // The string passes to the caller inside the result, which frees it by clearing the
            // VARIANT. On failure the result is left as it was.
            if (SUCCEEDED(got)) {
                VariantInit(result);
                result->vt = VT_BSTR;
                result->bstrVal = text;
            }
            return got;
        }
        return standard_->Invoke(member, iid, locale, flags, parameters, result, exception, wrongArgument);
    }

    // IAccessible: the two words of the control itself, and the rest from the standard object.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The two words fall back separately: with a name set and an empty description, the name
        // comes from here and the description from the standard object. A child's name is always
        // the standard object's.
        if (IsSelf(child) && !words_->name.empty()) {
            return Answer(words_->name, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && !words_->description.empty()) {
            return Answer(words_->description, description);
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    // Child objects are handed on as the standard object gives them, without a wrapper.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

    // IEnumVARIANT: the standard object's children, in its order.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override {
        // QueryInterface gives out IEnumVARIANT only when children_ is set, so these calls use it
        // unchecked. The position is that of the one enumerator behind this object, so everyone
        // who enumerates through it shares that position and Reset moves it for all of them.
        return children_->Next(count, children, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return children_->Skip(count); }
    HRESULT STDMETHODCALLTYPE Reset() override { return children_->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override { return children_->Clone(copy); }

  private:
    // Private, so that the object can only end through Release: it cannot live on the stack or be
    // deleted from outside.
    ~NamedAccessible() {
        if (children_ != nullptr) {
            children_->Release();
        }
        standard_->Release();
    }

    // Starts at 1, the reference MakeNamedAccessible hands to its caller without a further AddRef.
    LONG references_ = 1;
    HWND window_;
    IAccessible* standard_;             // owned: one reference, made with this object and released with it
    IEnumVARIANT* children_ = nullptr;  // the standard object's, owned likewise; nullptr when it has none
    std::shared_ptr<const AccessibleWords> words_;
};

}  // namespace

// The caller owns the one reference returned and gives it back with Release. The result is null
// when the standard object cannot be had or memory runs out.
IAccessible* MakeNamedAccessible(HWND window, std::shared_ptr<const AccessibleWords> words) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return nullptr;
    }
    // The nothrow form reports a lack of memory as null, which leaves the chance to release the
    // standard object below.
    auto* named = new (std::nothrow) NamedAccessible(window, standard, std::move(words));
    if (named == nullptr) {
        // No wrapper took over the reference, so it is given back here.
        standard->Release();
    }
    return named;
}

}  // namespace platform::ui::win32
