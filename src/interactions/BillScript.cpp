#include "interactions/BillScript.h"

#include <string>

#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(BillScript);

void BillScript::Start() {
    const int bill = StoredSettings::GetInt(SavedKeys::ItemBills);
    const int coins = StoredSettings::GetInt(SavedKeys::TotalScore);
    BillText->text = std::to_string(bill);
    CurrentBalance->text = std::to_string(coins);
    StoredSettings::SetInt(SavedKeys::FinalBalance, coins - bill);
    FinalBalance = coins - bill;
    TotalBillText->text = std::to_string(StoredSettings::GetInt(SavedKeys::FinalBalance));
}

}  // namespace wl
