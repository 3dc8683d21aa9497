#pragma once
// Faces an object answers apart from its interface map because other interfaces declare members of
// the same names: the module classes of both families and the instrument serve their laser and
// locator this way. A face counts on the object's references and answers only its own identifiers;
// its members are instantiated where the owner is complete.

#include "platform/com/Types.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace module_orca {

template <class Owner, class Face, class... Answered>
class OwnedFace : public Face {
public:
    explicit OwnedFace(Owner& owner) : m_owner(owner) { }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (((riid == Answered::iid) || ...)) {
            AddRef();
            *ppv = static_cast<Face*>(this);
            return S_OK;
        }
        return m_owner.controllingUnknown()->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return m_owner.controllingUnknown()->AddRef(); }
    ULONG Release() override { return m_owner.controllingUnknown()->Release(); }

protected:
    Owner& m_owner;
};

// ILaser and ILaser2 over the owner's Laser members. Wavelengths is the acquisition list, not the
// laser's own.
template <class Owner, class Laser2, class... Answered>
class LaserMembersFace final : public OwnedFace<Owner, Laser2, Answered...> {
public:
    using OwnedFace<Owner, Laser2, Answered...>::OwnedFace;
    HRESULT get_Enable(VARIANT_BOOL* pVal) override { return this->m_owner.get_LaserEnable(pVal); }
    HRESULT put_Enable(VARIANT_BOOL newVal) override { return this->m_owner.put_LaserEnable(newVal); }
    HRESULT get_Modulation(VARIANT_BOOL* pVal) override { return this->m_owner.get_LaserModulation(pVal); }
    HRESULT put_Modulation(VARIANT_BOOL newVal) override { return this->m_owner.put_LaserModulation(newVal); }
    HRESULT get_ModulationValue(double* pVal) override { return this->m_owner.get_LaserModulationValue(pVal); }
    HRESULT put_ModulationValue(double newVal) override { return this->m_owner.put_LaserModulationValue(newVal); }
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override { return this->m_owner.get_Wavelengths(pVal); }
    HRESULT get_Wavelength(double* pVal) override { return this->m_owner.get_LaserWavelength(pVal); }
    HRESULT put_Wavelength(double newVal) override { return this->m_owner.put_LaserWavelength(newVal); }
    HRESULT get_BlinkModulation(VARIANT_BOOL* pVal) override { return this->m_owner.get_LaserBlinkModulation(pVal); }
    HRESULT put_BlinkModulation(VARIANT_BOOL newVal) override
    {
        return this->m_owner.put_LaserBlinkModulation(newVal);
    }
    HRESULT get_BlinkModulationValue(double* pVal) override
    {
        return this->m_owner.get_LaserBlinkModulationValue(pVal);
    }
    HRESULT put_BlinkModulationValue(double newVal) override
    {
        return this->m_owner.put_LaserBlinkModulationValue(newVal);
    }
};

// The owner's members LaserMembersFace forwards to, for the owner's class body.
#define MODULE_LASER_FACE_OPERATIONS \
    HRESULT get_LaserEnable(VARIANT_BOOL* pVal); \
    HRESULT put_LaserEnable(VARIANT_BOOL newVal); \
    HRESULT get_LaserModulation(VARIANT_BOOL* pVal); \
    HRESULT put_LaserModulation(VARIANT_BOOL newVal); \
    HRESULT get_LaserModulationValue(double* pVal); \
    HRESULT put_LaserModulationValue(double newVal); \
    HRESULT get_LaserWavelength(double* pVal); \
    HRESULT put_LaserWavelength(double newVal); \
    HRESULT get_LaserBlinkModulation(VARIANT_BOOL* pVal); \
    HRESULT put_LaserBlinkModulation(VARIANT_BOOL newVal); \
    HRESULT get_LaserBlinkModulationValue(double* pVal); \
    HRESULT put_LaserBlinkModulationValue(double newVal);

// IVfl over the owner's Vfl members.
template <class Owner, class Vfl, class... Answered>
class VflMembersFace final : public OwnedFace<Owner, Vfl, Answered...> {
public:
    using OwnedFace<Owner, Vfl, Answered...>::OwnedFace;
    HRESULT get_Enable(VARIANT_BOOL* pVal) override { return this->m_owner.get_VflEnable(pVal); }
    HRESULT put_Enable(VARIANT_BOOL newVal) override { return this->m_owner.put_VflEnable(newVal); }
    HRESULT get_Modulation(VARIANT_BOOL* pVal) override { return this->m_owner.get_VflModulation(pVal); }
    HRESULT put_Modulation(VARIANT_BOOL newVal) override { return this->m_owner.put_VflModulation(newVal); }
    HRESULT get_ModulationValue(double* pVal) override { return this->m_owner.get_VflModulationValue(pVal); }
    HRESULT put_ModulationValue(double newVal) override { return this->m_owner.put_VflModulationValue(newVal); }
};

// The owner's members VflMembersFace forwards to.
#define MODULE_VFL_FACE_OPERATIONS \
    HRESULT get_VflEnable(VARIANT_BOOL* pVal); \
    HRESULT put_VflEnable(VARIANT_BOOL newVal); \
    HRESULT get_VflModulation(VARIANT_BOOL* pVal); \
    HRESULT put_VflModulation(VARIANT_BOOL newVal); \
    HRESULT get_VflModulationValue(double* pVal); \
    HRESULT put_VflModulationValue(double newVal);

} // namespace module_orca
