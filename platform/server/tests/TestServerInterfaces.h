#pragma once
// The classes of the test server library and their interfaces.

#include "platform/com/Unknown.h"

struct ICounter : IUnknown {
    static constexpr IID iid = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C01}");
    virtual HRESULT Increment(LONG* count) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;
};

struct ISnapshot : IUnknown {
    static constexpr IID iid = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C02}");
    virtual HRESULT get_Value(LONG* value) = 0;
    virtual HRESULT put_Value(LONG value) = 0;
};

inline constexpr CLSID CLSID_TestCounter = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C11}");
// Copies itself by value through IMarshal.
inline constexpr CLSID CLSID_TestSnapshot = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C12}");
inline constexpr GUID LIBID_TestServer = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6C21}");
