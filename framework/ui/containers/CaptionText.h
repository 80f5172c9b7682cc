#pragma once

#include <string>

/** Upper-cases the ASCII letters of a caption byte by byte. Bytes outside
    ASCII (UTF-8 sequences) pass unchanged, whatever the C locale says. */
std::string upperCaseCaption (const std::string& text);

/** Turns a camel-case parameter ID into a caption: a blank before every
    capital but the first byte, then upper case ("InputGain" -> "INPUT GAIN",
    "HFDamp" -> "H F DAMP"). An empty ID gives an empty caption. */
std::string captionFromIdentifier (const std::string& identifier);
