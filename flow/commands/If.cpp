#include "flow/commands/If.h"

namespace flow {

void If::onEnter() {
    if (evaluate())
        continueNext();
    else
        onFalse();
}

}  // namespace flow
