/*
 * Reads the stored bill and coins once at start, shows both, and stores the difference under a key
 * of its own.
 */
#include "interactions/BillScript.h"

#include <string>

#include "level/SavedKeys.h"
#include "platform/core/Registry.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(BillScript);

void BillScript::Start() {
    const int bill = StoredSettings::GetInt(SavedKeys::ItemBills);
    const int coins = StoredSettings::GetInt(SavedKeys::TotalScore);
    BillText->text = std::to_string(bill);
    CurrentBalance->text = std::to_string(coins);
    // With 30 coins and a bill of 50 this gives -20; the balance is not held at zero.
    FinalBalance = saturatingSub(coins, bill);
    StoredSettings::SetInt(SavedKeys::FinalBalance, FinalBalance);
    TotalBillText->text = std::to_string(StoredSettings::GetInt(SavedKeys::FinalBalance));
}

}  // namespace wl
