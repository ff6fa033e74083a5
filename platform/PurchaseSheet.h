#pragma once
#include <functional>
#include <string>

namespace platform {

// The platform's purchase sheet of the local billing service, drawn over the game: the product, its
// price and the Buy and Cancel controls (the back key cancels). Its texts follow the device's language.
class PurchaseSheet {
  public:
    static inline const std::string objectName = "SdkPurchaseSheet";

    // Opens the sheet (one at a time); onAnswer(bought) runs once, when Buy or Cancel is tapped.
    static void open(const std::string& title, const std::string& price,
                     std::function<void(bool bought)> onAnswer);
    static bool isOpen();
    static void answer(bool buy);
    // The sheet's words in a language given by its English name ("French"); English for any other.
    static std::string word(const std::string& language, const std::string& english);
    static void reset();
};

}  // namespace platform
