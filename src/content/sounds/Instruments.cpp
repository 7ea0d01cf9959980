/*
 * Hands out one shared instrument set, built on first use.
 */
#include "content/sounds/Instruments.h"

namespace sounds {

const Instruments& Instruments::Get() {
    static const Instruments instruments;
    return instruments;
}

}  // namespace sounds
