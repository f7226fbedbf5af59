#pragma once

// How the simulated advert network behaves. Every field may change while it runs, so tests and the
// debug host can switch faults on and off between requests. Durations are real seconds.
struct AdNetworkSettings {
    float initSeconds = 0.5f;
    float loadSeconds = 1.0f;
    float videoSeconds = 15.0f;
    float interstitialSeconds = 5.0f;
    // How long an advert plays before its close button may be used; an advert that has played to its
    // end may always be closed.
    float closeDelaySeconds = 5.0f;
    // Set 0 for a rewarded video's completion to arrive as the video ends; later than that, it arrives
    // this long after the close (when the video played to its end); below 0, it never arrives.
    float rewardDelaySeconds = 0.0f;
    // Seconds over which the panel fades in rather than covering the screen at once; for players who
    // asked for fewer flashes.
    float panelFadeSeconds = 0.0f;
    bool offline = false;
    bool noFill = false;
    bool failShow = false;
    double revenuePerImpression = 0.002;
};
