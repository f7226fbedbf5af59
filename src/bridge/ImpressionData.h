#pragma once

#include <string>

// One advert impression as the analytics service books its revenue.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;
    std::string AdFormat;
};
