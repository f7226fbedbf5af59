#pragma once

#include <string>

// The network's record of one advert shown, as an ad-revenue report carries it.
struct AdImpression {
    std::string adUnit;
    std::string instanceName;
    std::string country;
    std::string adNetwork;
    std::string placement;
    double revenue = 0.0;
};
