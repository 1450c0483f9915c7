#pragma once
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wl {

// The timed reward: 10 coins whenever its countdown has run out; each claim makes the following
// waits one minute longer. The first one lives from the first menu start to the end of the
// process, so its countdown runs on in other scenes; later copies remove themselves.
class TimeReward : public Component {
    WL_COMPONENT(TimeReward)
private:
    DateTime targetTime;       // when the next timed reward opens
    double remainingTime = 0;  // seconds from now to `targetTime`, as last computed

public:
    static inline Ref<TimeReward> instance;
    int timecount = 0;  // the wait in minutes as last stored

    template <class V>
    void visit(V& v) { FIELD(timecount); }

    void Start() override;
    void Update() override;

    void ClaimReward();

    const DateTime& nextOpening() const { return targetTime; }

    // The countdown text: the minutes and seconds parts of the span (hours are not shown).
    static std::string countdownText(double seconds);
    // "addmoretime", 0 (never claimed) and any value below it read as 1 minute.
    static int storedWait();
};

}  // namespace wl
