/*
 * Defaulted destructor; parameter is non-owning, so nothing is released here.
 */
#include "CommonLookAndFeel.h"

CommonLookAndFeel::~CommonLookAndFeel() = default;
