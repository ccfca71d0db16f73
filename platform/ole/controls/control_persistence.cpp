#include "ole/com/com_pointer.h"
#include "ole/com/texts.h"
#include "ole/controls/control_interfaces.h"

namespace ole {
namespace {

constexpr OLECHAR StreamName[] = u"Contents";

class bag_exchange : public CPropExchange {
public:
    bag_exchange(IPropertyBag& Bag, bool Loading) : Bag(Bag), Loading(Loading) {}

    BOOL IsLoading() const override { return Loading; }

    bool ExchangeText(LPCSTR Name, std::string& Text) override {
        VARIANT Value = Loading ? VARIANT{} : MakeTextVariant(Text);
        const std::u16string WideName = ToWide(Name);
        const HRESULT Result =
            Loading ? Bag.Read(WideName.c_str(), &Value, nullptr) : Bag.Write(WideName.c_str(), &Value);
        const bool Succeeded = SUCCEEDED(Result) && Value.vt == VT_BSTR;
        if (Succeeded && Loading)
            Text = ToNarrow(Value.bstrVal);
        VariantClear(&Value);
        AllSucceeded &= Succeeded;
        return Succeeded;
    }

    bool AllSucceeded = true;

private:
    IPropertyBag& Bag;
    bool Loading;
};

/// As bytes, the properties are their texts in the order of the exchange, each ended by a NUL.
class bytes_writer : public CPropExchange {
public:
    BOOL IsLoading() const override { return FALSE; }

    bool ExchangeText(LPCSTR, std::string& Text) override {
        Bytes += Text + '\0';
        return true;
    }

    std::string Bytes;
};

class bytes_reader : public CPropExchange {
public:
    /// `NextByte` answers nothing at the end.
    explicit bytes_reader(std::function<std::optional<char>()> NextByte) : NextByte(std::move(NextByte)) {}

    BOOL IsLoading() const override { return TRUE; }

    bool ExchangeText(LPCSTR, std::string& Text) override {
        Text.clear();
        std::optional<char> Byte;
        while ((Byte = NextByte()) && *Byte != '\0')
            Text += *Byte;
        IsComplete &= Byte.has_value();
        return Byte.has_value();
    }

    bool IsComplete = true;

private:
    std::function<std::optional<char>()> NextByte;
};

} // namespace

HRESULT control_interfaces::Load(IPropertyBag* Bag, IErrorLog*) {
    bag_exchange Exchange(*Bag, true);
    Control.DoPropExchange(&Exchange);
    return S_OK;
}

HRESULT control_interfaces::Save(IPropertyBag* Bag, BOOL ClearDirty, BOOL) {
    bag_exchange Exchange(*Bag, false);
    Control.DoPropExchange(&Exchange);
    return FinishSaving(Exchange.AllSucceeded, ClearDirty);
}

HRESULT control_interfaces::Load(IStream* Stream) {
    bytes_reader Reader([&]() -> std::optional<char> {
        char Byte = 0;
        ULONG Done = 0;
        return SUCCEEDED(Stream->Read(&Byte, 1, &Done)) && Done == 1 ? std::optional(Byte) : std::nullopt;
    });
    Control.DoPropExchange(&Reader);
    return Reader.IsComplete ? S_OK : E_FAIL;
}

HRESULT control_interfaces::Save(IStream* Stream, BOOL ClearDirty) {
    const std::string Bytes = SaveToBytes();
    ULONG Done = 0;
    return FinishSaving(SUCCEEDED(Stream->Write(Bytes.data(), Bytes.size(), &Done)) && Done == Bytes.size(),
                        ClearDirty);
}

HRESULT control_interfaces::Load(IStorage* Storage) {
    IStream* Stream = nullptr;
    const HRESULT Opened =
        Storage->OpenStream(StreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &Stream);
    return FAILED(Opened) ? Opened : Load(com_pointer<IStream>(Stream).get());
}

HRESULT control_interfaces::Save(IStorage* Storage, BOOL SameAsLoad) {
    IStream* Stream = nullptr;
    const HRESULT Created =
        Storage->CreateStream(StreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &Stream);
    return FAILED(Created) ? Created : Save(com_pointer<IStream>(Stream).get(), SameAsLoad);
}

HRESULT control_interfaces::Load(void* Memory, ULONG Size) {
    ULONG Position = 0;
    bytes_reader Reader([&]() -> std::optional<char> {
        return Position < Size ? std::optional(static_cast<const char*>(Memory)[Position++]) : std::nullopt;
    });
    Control.DoPropExchange(&Reader);
    return Reader.IsComplete ? S_OK : E_FAIL;
}

HRESULT control_interfaces::Save(void* Memory, BOOL ClearDirty, ULONG Size) {
    const std::string Bytes = SaveToBytes();
    return FinishSaving(Bytes.copy(static_cast<char*>(Memory), Size) == Bytes.size(), ClearDirty);
}

std::string control_interfaces::SaveToBytes() {
    bytes_writer Writer;
    Control.DoPropExchange(&Writer);
    return Writer.Bytes;
}

HRESULT control_interfaces::FinishSaving(bool Succeeded, BOOL ClearDirty) {
    if (Succeeded && ClearDirty)
        Control.SetModifiedFlag(FALSE);
    return Succeeded ? S_OK : E_FAIL;
}

} // namespace ole
