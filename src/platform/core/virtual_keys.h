/*
 * Keeps the virtual-key names and codes in one macro list, from which both the constants below and
 * the table searched by FindVirtualKeyConstant are generated. A key added to the list therefore
 * reaches the code and the name lookup together.
 */
#pragma once
// Virtual-key codes with their standard values, for the program's keyboard handling and for
// the VIRTKEY accelerators of the language packs. Letters and digits are their upper-case
// character codes ('A' = 0x41, '0' = 0x30) and have no names.
#include <string_view>

// X is applied once to each name and code, with nothing between the entries, so X has to bring its
// own comma or semicolon. The codes have gaps, so the position of a name in the list says nothing
// about its code.
#define VORN_VIRTUAL_KEYS(X)                                                                       \
    X(VK_LBUTTON, 0x01) X(VK_RBUTTON, 0x02) X(VK_CANCEL, 0x03) X(VK_MBUTTON, 0x04)                  \
    X(VK_BACK, 0x08) X(VK_TAB, 0x09) X(VK_CLEAR, 0x0C) X(VK_RETURN, 0x0D) X(VK_SHIFT, 0x10)         \
    X(VK_CONTROL, 0x11) X(VK_MENU, 0x12) X(VK_PAUSE, 0x13) X(VK_CAPITAL, 0x14) X(VK_ESCAPE, 0x1B)   \
    X(VK_SPACE, 0x20) X(VK_PRIOR, 0x21) X(VK_NEXT, 0x22) X(VK_END, 0x23) X(VK_HOME, 0x24)           \
    X(VK_LEFT, 0x25) X(VK_UP, 0x26) X(VK_RIGHT, 0x27) X(VK_DOWN, 0x28) X(VK_SELECT, 0x29)           \
    X(VK_PRINT, 0x2A) X(VK_EXECUTE, 0x2B) X(VK_SNAPSHOT, 0x2C) X(VK_INSERT, 0x2D)                   \
    X(VK_DELETE, 0x2E) X(VK_HELP, 0x2F) X(VK_LWIN, 0x5B) X(VK_RWIN, 0x5C) X(VK_APPS, 0x5D)          \
    X(VK_NUMPAD0, 0x60) X(VK_NUMPAD1, 0x61) X(VK_NUMPAD2, 0x62) X(VK_NUMPAD3, 0x63)                 \
    X(VK_NUMPAD4, 0x64) X(VK_NUMPAD5, 0x65) X(VK_NUMPAD6, 0x66) X(VK_NUMPAD7, 0x67)                 \
    X(VK_NUMPAD8, 0x68) X(VK_NUMPAD9, 0x69) X(VK_MULTIPLY, 0x6A) X(VK_ADD, 0x6B)                    \
    X(VK_SEPARATOR, 0x6C) X(VK_SUBTRACT, 0x6D) X(VK_DECIMAL, 0x6E) X(VK_DIVIDE, 0x6F)               \
    X(VK_F1, 0x70) X(VK_F2, 0x71) X(VK_F3, 0x72) X(VK_F4, 0x73) X(VK_F5, 0x74) X(VK_F6, 0x75)       \
    X(VK_F7, 0x76) X(VK_F8, 0x77) X(VK_F9, 0x78) X(VK_F10, 0x79) X(VK_F11, 0x7A) X(VK_F12, 0x7B)    \
    X(VK_F13, 0x7C) X(VK_F14, 0x7D) X(VK_F15, 0x7E) X(VK_F16, 0x7F) X(VK_F17, 0x80)                 \
    X(VK_F18, 0x81) X(VK_F19, 0x82) X(VK_F20, 0x83) X(VK_F21, 0x84) X(VK_F22, 0x85)                 \
    X(VK_F23, 0x86) X(VK_F24, 0x87) X(VK_NUMLOCK, 0x90) X(VK_SCROLL, 0x91) X(VK_LSHIFT, 0xA0)       \
    X(VK_RSHIFT, 0xA1) X(VK_LCONTROL, 0xA2) X(VK_RCONTROL, 0xA3) X(VK_LMENU, 0xA4)                  \
    X(VK_RMENU, 0xA5) X(VK_OEM_1, 0xBA) X(VK_OEM_PLUS, 0xBB) X(VK_OEM_COMMA, 0xBC)                  \
    X(VK_OEM_MINUS, 0xBD) X(VK_OEM_PERIOD, 0xBE) X(VK_OEM_2, 0xBF) X(VK_OEM_3, 0xC0)                \
    X(VK_OEM_4, 0xDB) X(VK_OEM_5, 0xDC) X(VK_OEM_6, 0xDD) X(VK_OEM_7, 0xDE)                         \
    X(VK_PACKET, 0xE7)

// The name must not already be a macro when this expands: another header defining VK_TAB as 0x09
// would turn the line into a definition of a number, which does not compile.
#define VORN_DEFINE_VIRTUAL_KEY(name, value) inline constexpr int name = value;
// VK_TAB, for example, becomes an inline constexpr int equal to 0x09; inline lets many sources
// include the header and share one definition.
VORN_VIRTUAL_KEYS(VORN_DEFINE_VIRTUAL_KEY)
#undef VORN_DEFINE_VIRTUAL_KEY

// The code of a VK_ name; false for any other name.
bool FindVirtualKeyConstant(std::string_view name, long long& value);
