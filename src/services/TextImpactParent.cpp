#include "services/TextImpactParent.h"

TextImpactParent* TextImpactParent::instance_ = nullptr;

void TextImpactParent::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
