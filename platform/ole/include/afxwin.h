#pragma once

// The basic classes of the control framework. A "map" is the body of a virtual function.

#include <functional>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

#include <oleauto.h>

#define afx_msg

using LPCREATESTRUCT = CREATESTRUCTA*;

class CString {
public:
    CString(LPCSTR Initial = "") : Text(Initial) {}
    operator LPCSTR() const { return Text.c_str(); }

private:
    std::string Text;
};

struct CRect : RECT {
    CRect(const RECT& Area = {}) : RECT(Area) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class CDC {
public:
    explicit CDC(HDC Context) : Context(Context) {}
    HDC GetSafeHdc() const { return Context; }

private:
    HDC Context;
};

/// A COM object. It starts with one reference, and keeps its library loaded.
class CCmdTarget : protected IUnknown {
public:
    CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    ULONG ExternalAddRef() { return ++References; }
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(const void* Interface, void** Result);
    /// Null when the object lacks the interface. Adds no reference.
    IUnknown* GetInterface(const void* Interface) {
        return FindInterface(*static_cast<const IID*>(Interface));
    }

protected:
    virtual IUnknown* FindInterface(REFIID Interface);

private:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void** Result) override {
        return ExternalQueryInterface(&Interface, Result);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ExternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return ExternalRelease(); }

    ULONG References = 1;
};

// NOLINTBEGIN(bugprone-macro-parentheses)
// clang-format off

// An interface of an object is a member of a nested class.

#define BEGIN_INTERFACE_PART(Part, Interface) \
    class X##Part : public Interface { \
    public: \
        explicit X##Part(CCmdTarget* Object) : Owner(Object) {} \
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override; \
        ULONG STDMETHODCALLTYPE AddRef() override; \
        ULONG STDMETHODCALLTYPE Release() override; \
        CCmdTarget* const Owner;
#define END_INTERFACE_PART(Part) } m_x##Part{this};
#define METHOD_PROLOGUE(Class, Part) Class* const pThis = static_cast<Class*>(Owner);

#define DECLARE_INTERFACE_MAP() IUnknown* FindInterface(REFIID Wanted) override;
#define BEGIN_INTERFACE_MAP(Class, Base) IUnknown* Class::FindInterface(REFIID Wanted) { using base_class = Base;
#define INTERFACE_PART(Class, Interface, Part) if (Wanted == (Interface)) return &m_x##Part;
#define END_INTERFACE_MAP() return base_class::FindInterface(Wanted); }

// clang-format on
// NOLINTEND(bugprone-macro-parentheses)
