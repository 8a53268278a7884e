// A redemption form body: parsed and checked, or refused with a reason; what is accepted keeps
// to the rules the ledger relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "redemption/form_fields.h"
#include "redemption/redemption_form.h"
#include "routes/document_id.h"

using namespace trivexa::server;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const GiftCardValues kGiftCards({100, 500}, {5, 10});
    std::string_view body(reinterpret_cast<const char*>(data), size);
    FormFields fields;
    std::string error;
    if (!FormFields::Parse(body, &fields, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    Redemption redemption;
    Status status = RedemptionForm(kGiftCards).Read(fields, &redemption);
    if (!status.ok()) {
        if (!status.IsInvalidArgument() || status.message().empty()) std::abort();
        return 0;
    }
    if (!IsValidDocumentId(redemption.android_id) || !kGiftCards.Offers(redemption.is_indian, redemption.currency))
        std::abort();
    return 0;
}
