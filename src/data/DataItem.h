#pragma once

#include <string>
#include <string_view>

#include "data/ItemDataConfig.h"
#include "data/JsonValue.h"
#include "data/OrderedMap.h"

// items.json: the item catalogue in authored order, with each item's icon sprite name.
class DataItem {
public:
    OrderedMap<ItemDataConfig> dictItem;
    OrderedMap<std::string> dicIconItem;

    const ItemDataConfig* Find(std::string_view id) const { return dictItem.Find(id); }

    static void Read(const JsonValue& root, DataItem& out);
};
