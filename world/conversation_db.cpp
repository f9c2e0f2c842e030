// The game's conversation database: say nodes, menus, options, option voices,
// portraits and the talk-set overrides (see engine/conv_db.h for the records).
//
// The shape and the counts are the game's (1,147 say nodes, 919 options in
// 160 menus, 36 portraits); the content is the program's own stand-in,
// laid out so that every menu the conversation scripts name exists with the
// options they name:
//   - every option leads to a say node of its own (its answer), and the
//     answer back to the menu, sometimes through a second line;
//   - an option that leads into a sub-menu (the scripts close it from there)
//     is answered into that sub-menu, and the sub-menu's way back out is
//     answered back into it;
//   - every menu that no other menu leads into has a farewell option, kept
//     by its script wherever one is kept, whose answer ends the talk (six
//     end it at once);
//   - the start nodes that the areas name open a menu of their area, and a
//     talk that an area's state waits on reaches the menu that sets it (the
//     pipe works: 27's talks 79 and 80 open 0x8010, from which 0x8012/3 and
//     0x8013's options 1, 3 and 2 give pw_promised; 49's talk 39 leads into
//     0x800a by 0x8009/2, where option 3 sets pw_talk_done);
//   - an option that a script or an area offers later starts withheld;
//   - from the talks the areas start, every menu with a callback, every
//     option a script acts on and every dynamic text can be reached (a
//     top-level menu that no talk opens is entered through an answer of
//     another menu of its area).
// Options are numbered within their menu as the scripts number them and are
// shown in that order.  Texts are stand-in entries of text section 0 (the
// say node's own number for a line, 1147 onwards for the options) and a few
// short literal lines.  The world's areas extend these rows for their own
// talks.
#include "world/conversation_db.h"

#include <array>

namespace {

constexpr int LITERAL_TEXTS = 48;
constexpr int FIRST_LITERAL_TEXT = CONV_TEXT_COUNT - LITERAL_TEXTS;   // 1969

// Short lines kept in the program: stock answers (ids 1969..1992), then
// short options of the player (1993..2016).
constexpr const char* literal_texts[LITERAL_TEXTS] = {

    "\"Yes.\"", "\"No.\"", "\"Farewell.\"", "\"I cannot say.\"", "\"As you wish.\"", "\"Hmm.\"",
    "\"Yes.\"", "\"No.\"", "\"Farewell.\"", "\"I cannot say.\"", "\"As you wish.\"", "\"Hmm.\"",
    "\"Yes.\"", "\"No.\"", "\"Farewell.\"", "\"I cannot say.\"", "\"As you wish.\"", "\"Hmm.\"",
    "\"Yes.\"", "\"No.\"", "\"Farewell.\"", "\"I cannot say.\"", "\"As you wish.\"", "\"Hmm.\"",
    "Goodbye.", "Let me ask something else.", "Yes.", "No.", "Never mind.", "Tell me more.",
    "Goodbye.", "Let me ask something else.", "Yes.", "No.", "Never mind.", "Tell me more.",
    "Goodbye.", "Let me ask something else.", "Yes.", "No.", "Never mind.", "Tell me more.",
    "Goodbye.", "Let me ask something else.", "Yes.", "No.", "Never mind.", "Tell me more.",
};

constexpr std::array<text_ref, CONV_TEXT_COUNT> conv_text_table = [] {
    std::array<text_ref, CONV_TEXT_COUNT> t{};
    for (int i = 0; i < FIRST_LITERAL_TEXT; ++i) t[size_t(i)] = text_ref::entry(0x00, i);
    for (int i = 0; i < LITERAL_TEXTS; ++i) t[size_t(FIRST_LITERAL_TEXT + i)] = text_ref(literal_texts[i]);
    return t;
}();

// {text, next}
constexpr conv_say say_nodes[SAY_NODE_COUNT] = {
    {0, 0x8000},  // 0: opens 0x8000 (pipe_works)
    {1, 0x8001},  // 1: opens 0x8001 (pipe_works)
    {1971, 0xFFFF},  // 2: farewell of 0x8000
    {0x8000, 0x8000},  // 3: answer to 0x8000/1, dynamic text 0x8000
    {4, 0x8001},  // 4: answer to 0x8001/0
    {5, 0x8001},  // 5: answer to 0x8001/1
    {6, 0x8001},  // 6: answer to 0x8001/2
    {1977, 0xFFFF},  // 7: farewell of 0x8001
    {8, 0x8002},  // 8: answer to 0x8002/0
    {9, 0x8002},  // 9: answer to 0x8002/1
    {10, 0x8002},  // 10: answer to 0x8002/2
    {11, 0x8002},  // 11: answer to 0x8002/3
    {12, 0x8003},  // 12: answer to 0x8002/4, back to 0x8003
    {13, 1059},  // 13: answer to 0x8003/0, then 1059
    {14, 0x8006},  // 14: answer to 0x8003/1, into 0x8006
    {15, 0x8004},  // 15: answer to 0x8003/2, into 0x8004
    {16, 1059},  // 16: answer to 0x8003/3, then 1059
    {17, 0x8002},  // 17: answer to 0x8003/4, into 0x8002
    {18, 1059},  // 18: answer to 0x8003/5, then 1059
    {19, 1059},  // 19: answer to 0x8003/6, then 1059
    {1983, 0xFFFF},  // 20: farewell of 0x8003
    {21, 1096},  // 21: answer to 0x8004/0, then 1096
    {22, 1096},  // 22: answer to 0x8004/1, then 1096
    {23, 1096},  // 23: answer to 0x8004/2, then 1096
    {24, 0x8004},  // 24: answer to 0x8004/3
    {25, 0x8005},  // 25: answer to 0x8004/4, into 0x8005
    {26, 0x8003},  // 26: opens 0x8003 (pipe_works)
    {27, 0x8003},  // 27: answer to 0x8004/5, back to 0x8003
    {28, 1097},  // 28: answer to 0x8005/0, then 1097
    {29, 1097},  // 29: answer to 0x8005/1, then 1097
    {30, 1097},  // 30: answer to 0x8005/2, then 1097
    {31, 0x8005},  // 31: answer to 0x8005/3
    {32, 0x8005},  // 32: answer to 0x8005/4
    {33, 0x8004},  // 33: answer to 0x8005/5, back to 0x8004
    {34, 1072},  // 34: answer to 0x8006/0, then 1072
    {35, 1072},  // 35: answer to 0x8006/1, then 1072
    {36, 1072},  // 36: answer to 0x8006/2, then 1072
    {37, 0x8007},  // 37: opens 0x8007 (pipe_works)
    {38, 0x8008},  // 38: opens 0x8008 (pipe_works)
    {39, 0x8009},  // 39: opens 0x8009 (pipe_works)
    {40, 0x8006},  // 40: answer to 0x8006/3
    {41, 0x8006},  // 41: answer to 0x8006/4
    {42, 0x8006},  // 42: answer to 0x8006/5
    {43, 0x8003},  // 43: answer to 0x8006/6, back to 0x8003
    {44, 0x8007},  // 44: answer to 0x8007/1
    {45, 0x8007},  // 45: answer to 0x8007/2
    {46, 0x8008},  // 46: answer to 0x8008/0
    {47, 0x8008},  // 47: answer to 0x8008/1
    {48, 0x800A},  // 48: opens 0x800a (pipe_works)
    {49, 0x8008},  // 49: answer to 0x8008/2
    {50, 0x8008},  // 50: answer to 0x8008/3
    {1989, 0xFFFF},  // 51: farewell of 0x8008
    {52, 0x8009},  // 52: answer to 0x8009/0
    {53, 0x8009},  // 53: answer to 0x8009/1
    {54, 0x800A},  // 54: answer to 0x8009/2, into 0x800a
    {1971, 0xFFFF},  // 55: farewell of 0x8009
    {56, 0x800A},  // 56: answer to 0x800a/0
    {57, 0x800A},  // 57: answer to 0x800a/1
    {58, 0x800A},  // 58: answer to 0x800a/2
    {59, 0x800A},  // 59: answer to 0x800a/3
    {1977, 0xFFFF},  // 60: farewell of 0x800a
    {61, 0x800B},  // 61: answer to 0x800b/0
    {62, 0x800B},  // 62: answer to 0x800b/1
    {63, 0x800B},  // 63: answer to 0x800b/2
    {1983, 0xFFFF},  // 64: farewell of 0x800b
    {65, 1098},  // 65: answer to 0x800c/0, then 1098
    {66, 1098},  // 66: answer to 0x800c/1, then 1098
    {67, 1098},  // 67: answer to 0x800c/2, then 1098
    {68, 0x800C},  // 68: answer to 0x800c/3
    {69, 0x800D},  // 69: answer to 0x800c/4, into 0x800d
    {1989, 0xFFFF},  // 70: farewell of 0x800c
    {71, 1073},  // 71: answer to 0x800d/0, then 1073
    {72, 0x800B},  // 72: opens 0x800b (pipe_works)
    {73, 0x8016},  // 73: opens 0x8016 (gem_vault)
    {74, 1073},  // 74: answer to 0x800d/1, then 1073
    {75, 1073},  // 75: answer to 0x800d/2, then 1073
    {76, 0x800D},  // 76: answer to 0x800d/3
    {77, 0x800D},  // 77: answer to 0x800d/4
    {78, 0x800E},  // 78: answer to 0x800d/5, into 0x800e
    {79, 0x8010},  // 79: opens 0x8010 (pipe_works)
    {80, 0x8010},  // 80: opens 0x8010 (pipe_works)
    {81, 0x800C},  // 81: answer to 0x800d/6, back to 0x800c
    {82, 0x800E},  // 82: answer to 0x800e/0
    {83, 0x800E},  // 83: answer to 0x800e/1
    {84, 0x800E},  // 84: answer to 0x800e/2
    {85, 0x800D},  // 85: answer to 0x800e/3, back to 0x800d
    {86, 0x800D},  // 86: answer to 0x800e/4, back to 0x800d
    {87, 1099},  // 87: answer to 0x800f/0, then 1099
    {88, 1099},  // 88: answer to 0x800f/1, then 1099
    {89, 1099},  // 89: answer to 0x800f/2, then 1099
    {90, 0x800F},  // 90: answer to 0x800f/3
    {91, 0x800F},  // 91: answer to 0x800f/4
    {1971, 0xFFFF},  // 92: farewell of 0x800f
    {93, 1060},  // 93: answer to 0x8010/0, then 1060
    {94, 1060},  // 94: answer to 0x8010/1, then 1060
    {95, 0x8017},  // 95: opens 0x8017 (gem_vault)
    {96, 1060},  // 96: answer to 0x8010/2, then 1060
    {97, 1060},  // 97: answer to 0x8010/3, then 1060
    {98, 0x8010},  // 98: answer to 0x8010/4
    {99, 0x8012},  // 99: answer to 0x8010/5, into 0x8012
    {100, 0x8010},  // 100: answer to 0x8010/6
    {1977, 0xFFFF},  // 101: farewell of 0x8010
    {102, 1074},  // 102: answer to 0x8011/0, then 1074
    {103, 1074},  // 103: answer to 0x8011/1, then 1074
    {104, 1074},  // 104: answer to 0x8011/2, then 1074
    {105, 0x8011},  // 105: answer to 0x8011/3
    {106, 0x8011},  // 106: answer to 0x8011/4
    {107, 0x8011},  // 107: answer to 0x8011/5
    {1983, 0xFFFF},  // 108: farewell of 0x8011
    {109, 0x800C},  // 109: opens 0x800c (pipe_works)
    {110, 0x8011},  // 110: opens 0x8011 (pipe_works)
    {111, 0x8014},  // 111: opens 0x8014 (pipe_works)
    {112, 0x8003},  // 112: opens 0x8003 (pipe_works)
    {113, 1052},  // 113: answer to 0x8012/0, then 1052
    {114, 1052},  // 114: answer to 0x8012/1, then 1052
    {115, 1052},  // 115: answer to 0x8012/2, then 1052
    {116, 0x8013},  // 116: answer to 0x8012/3, into 0x8013
    {117, 1052},  // 117: answer to 0x8012/4, then 1052
    {118, 0x8012},  // 118: answer to 0x8012/5
    {119, 0x8012},  // 119: answer to 0x8012/6
    {120, 0x8010},  // 120: answer to 0x8012/7, back to 0x8010
    {121, 0x8010},  // 121: answer to 0x8012/8, back to 0x8010
    {122, 1100},  // 122: answer to 0x8013/0, then 1100
    {123, 1100},  // 123: answer to 0x8013/1, then 1100
    {124, 1100},  // 124: answer to 0x8013/2, then 1100
    {125, 0x8013},  // 125: answer to 0x8013/3
    {126, 0x8001},  // 126: opens 0x8001 (pipe_works)
    {127, 0x8012},  // 127: answer to 0x8013/4, back to 0x8012
    {128, 0x8018},  // 128: opens 0x8018 (gem_vault)
    {129, 0x8019},  // 129: opens 0x8019 (gem_vault)
    {130, 0x801A},  // 130: opens 0x801a (gem_vault)
    {131, 0x8012},  // 131: answer to 0x8013/5, back to 0x8012
    {132, 1101},  // 132: answer to 0x8014/0, then 1101
    {133, 0x8015},  // 133: answer to 0x8014/1, into 0x8015
    {134, 1101},  // 134: answer to 0x8014/2, then 1101
    {135, 1101},  // 135: answer to 0x8014/3, then 1101
    {136, 0x800F},  // 136: answer to 0x8014/4, into 0x800f
    {1989, 0xFFFF},  // 137: farewell of 0x8014
    {138, 1075},  // 138: answer to 0x8015/0, then 1075
    {139, 1075},  // 139: answer to 0x8015/1, then 1075
    {140, 1075},  // 140: answer to 0x8015/2, then 1075
    {141, 0x8015},  // 141: answer to 0x8015/3
    {142, 0x8015},  // 142: answer to 0x8015/4
    {143, 0x8015},  // 143: answer to 0x8015/5
    {144, 0x8014},  // 144: answer to 0x8015/6, back to 0x8014
    {145, 0x8016},  // 145: answer to 0x8016/0
    {146, 0x8016},  // 146: answer to 0x8016/1
    {147, 0x8016},  // 147: answer to 0x8016/2
    {148, 0x801B},  // 148: opens 0x801b (gem_vault)
    {149, 0x801C},  // 149: opens 0x801c (gem_vault)
    {150, 0x8016},  // 150: answer to 0x8016/3
    {1971, 0xFFFF},  // 151: farewell of 0x8016
    {1977, 0xFFFF},  // 152: farewell of 0x8017
    {153, 0x8017},  // 153: answer to 0x8017/1
    {154, 0x8017},  // 154: answer to 0x8017/2
    {155, 0x8018},  // 155: answer to 0x8018/0
    {156, 0x8016},  // 156: opens 0x8016 (gem_vault)
    {1983, 0xFFFF},  // 157: farewell of 0x8018
    {158, 0x8018},  // 158: answer to 0x8018/2
    {159, 1076},  // 159: answer to 0x8019/0, then 1076
    {160, 1076},  // 160: answer to 0x8019/1, then 1076
    {161, 1076},  // 161: answer to 0x8019/2, then 1076
    {162, 0x8019},  // 162: answer to 0x8019/3
    {163, 0x8019},  // 163: answer to 0x8019/4
    {164, 0x8019},  // 164: answer to 0x8019/5
    {1989, 0xFFFF},  // 165: farewell of 0x8019
    {166, 1102},  // 166: answer to 0x801a/0, then 1102
    {167, 1102},  // 167: answer to 0x801a/1, then 1102
    {168, 1102},  // 168: answer to 0x801a/2, then 1102
    {169, 0x801A},  // 169: answer to 0x801a/3
    {170, 0x8016},  // 170: answer to 0x801a/4, into 0x8016 (the clerk's questions)
    {1971, 0xFFFF},  // 171: farewell of 0x801a
    {172, 1104},  // 172: answer to 0x801b/0, then 1104
    {173, 1104},  // 173: answer to 0x801b/1, then 1104
    {174, 1104},  // 174: answer to 0x801b/2, then 1104
    {175, 0x801B},  // 175: answer to 0x801b/3
    {176, 0x8021},  // 176: opens 0x8021 (back_alley)
    {177, 0x8037},  // 177: opens 0x8037 (back_alley)
    {178, 0x801B},  // 178: answer to 0x801b/4
    {1977, 0xFFFF},  // 179: farewell of 0x801b
    {180, 1061},  // 180: answer to 0x801c/0, then 1061
    {181, 1061},  // 181: answer to 0x801c/1, then 1061
    {182, 0x8023},  // 182: opens 0x8023 (back_alley)
    {183, 0x8024},  // 183: opens 0x8024 (back_alley)
    {184, 0x8025},  // 184: opens 0x8025 (back_alley)
    {185, 1061},  // 185: answer to 0x801c/2, then 1061
    {186, 0x801C},  // 186: answer to 0x801c/3
    {187, 0x801C},  // 187: answer to 0x801c/4
    {188, 0x801C},  // 188: answer to 0x801c/5
    {189, 0x801C},  // 189: answer to 0x801c/6
    {1983, 0xFFFF},  // 190: farewell of 0x801c
    {191, 0x801D},  // 191: answer to 0x801d/1
    {192, 0x801D},  // 192: answer to 0x801d/2
    {193, 0x801E},  // 193: answer to 0x801e/1
    {194, 0x801E},  // 194: answer to 0x801e/2
    {195, 0x8026},  // 195: opens 0x8026 (back_alley)
    {196, 0x801F},  // 196: answer to 0x801f/0
    {197, 0x801F},  // 197: answer to 0x801f/2
    {198, 0x801F},  // 198: answer to 0x801f/3
    {199, 0x8020},  // 199: answer to 0x8020/1
    {200, 0x8020},  // 200: answer to 0x8020/2
    {201, 1077},  // 201: answer to 0x8021/0, then 1077
    {202, 1077},  // 202: answer to 0x8021/1, then 1077
    {203, 1077},  // 203: answer to 0x8021/2, then 1077
    {204, 0x8021},  // 204: answer to 0x8021/3
    {205, 0x8021},  // 205: answer to 0x8021/4
    {206, 0x8021},  // 206: answer to 0x8021/5
    {1989, 0xFFFF},  // 207: farewell of 0x8021
    {208, 0x8022},  // 208: answer to 0x8022/1
    {209, 0x8022},  // 209: answer to 0x8022/2
    {210, 0x8021},  // 210: opens 0x8021 (back_alley)
    {211, 0x8035},  // 211: opens 0x8035 (back_alley)
    {212, 0x8023},  // 212: answer to 0x8023/0
    {213, 0x8023},  // 213: answer to 0x8023/1
    {214, 0x8023},  // 214: answer to 0x8023/2
    {215, 0x8023},  // 215: answer to 0x8023/3
    {216, 0x8023},  // 216: answer to 0x8023/4
    {1971, 0xFFFF},  // 217: farewell of 0x8023
    {218, 0x8024},  // 218: answer to 0x8024/0
    {219, 0x8029},  // 219: opens 0x8029 (back_alley)
    {220, 0x802A},  // 220: opens 0x802a (back_alley)
    {221, 0x802B},  // 221: opens 0x802b (back_alley)
    {222, 0x802C},  // 222: opens 0x802c (back_alley)
    {223, 0x8024},  // 223: answer to 0x8024/1
    {224, 0x8024},  // 224: answer to 0x8024/2
    {225, 0x8024},  // 225: answer to 0x8024/3
    {226, 0x8024},  // 226: answer to 0x8024/4
    {1977, 0xFFFF},  // 227: farewell of 0x8024
    {228, 0x8025},  // 228: answer to 0x8025/0
    {229, 0x8025},  // 229: answer to 0x8025/1
    {230, 0x8036},  // 230: opens 0x8036 (back_alley)
    {231, 0x802E},  // 231: opens 0x802e (back_alley)
    {232, 0x802F},  // 232: opens 0x802f (back_alley)
    {233, 0x8025},  // 233: answer to 0x8025/2
    {1983, 0xFFFF},  // 234: farewell of 0x8025
    {235, 0x8025},  // 235: answer to 0x8025/4
    {236, 1078},  // 236: answer to 0x8026/0, then 1078
    {237, 1078},  // 237: answer to 0x8026/1, then 1078
    {238, 1078},  // 238: answer to 0x8026/2, then 1078
    {1989, 0xFFFF},  // 239: farewell of 0x8026
    {240, 0x8026},  // 240: answer to 0x8026/4
    {241, 0x8026},  // 241: answer to 0x8026/5
    {242, 0x8026},  // 242: answer to 0x8026/6
    {1971, 0xFFFF},  // 243: farewell of 0x8027
    {244, 0x8027},  // 244: answer to 0x8027/1
    {245, 0x8027},  // 245: answer to 0x8027/2
    {1977, 0xFFFF},  // 246: farewell of 0x8028
    {247, 0x8028},  // 247: answer to 0x8028/1
    {248, 0x8028},  // 248: answer to 0x8028/2
    {249, 0x8029},  // 249: answer to 0x8029/0
    {250, 0x8029},  // 250: answer to 0x8029/1
    {1983, 0xFFFF},  // 251: farewell of 0x8029
    {252, 0x8029},  // 252: answer to 0x8029/3
    {253, 0x8029},  // 253: answer to 0x8029/4
    {254, 0x802A},  // 254: answer to 0x802a/0
    {1989, 0xFFFF},  // 255: farewell of 0x802a
    {256, 0x802A},  // 256: answer to 0x802a/2
    {257, 0x802A},  // 257: answer to 0x802a/3
    {258, 0x802A},  // 258: answer to 0x802a/4
    {259, 0x8030},  // 259: opens 0x8030 (back_alley)
    {260, 0x802B},  // 260: answer to 0x802b/0
    {261, 0x802B},  // 261: answer to 0x802b/1
    {262, 0x802B},  // 262: answer to 0x802b/2
    {1971, 0xFFFF},  // 263: farewell of 0x802b
    {264, 0x802B},  // 264: answer to 0x802b/4
    {265, 0x802B},  // 265: answer to 0x802b/5
    {266, 1062},  // 266: answer to 0x802c/0, then 1062
    {267, 1062},  // 267: answer to 0x802c/1, then 1062
    {268, 1062},  // 268: answer to 0x802c/2, then 1062
    {269, 0x802C},  // 269: answer to 0x802c/3
    {270, 0x802C},  // 270: answer to 0x802c/4
    {271, 0x802C},  // 271: answer to 0x802c/5
    {272, 0x802C},  // 272: answer to 0x802c/6
    {1977, 0xFFFF},  // 273: farewell of 0x802c
    {1983, 0xFFFF},  // 274: farewell of 0x802d
    {275, 0x802D},  // 275: answer to 0x802d/1
    {276, 0x802D},  // 276: answer to 0x802d/2
    {277, 0x802E},  // 277: answer to 0x802e/0
    {278, 0x802E},  // 278: answer to 0x802e/1
    {1989, 0xFFFF},  // 279: farewell of 0x802e
    {280, 0x802E},  // 280: answer to 0x802e/3
    {281, 0x802F},  // 281: answer to 0x802f/0
    {282, 0x802F},  // 282: answer to 0x802f/1
    {283, 0x802F},  // 283: answer to 0x802f/2
    {284, 0x802F},  // 284: answer to 0x802f/3
    {285, 0x802F},  // 285: answer to 0x802f/4
    {1971, 0xFFFF},  // 286: farewell of 0x802f
    {287, 0x8031},  // 287: opens 0x8031 (back_alley)
    {288, 0x8032},  // 288: opens 0x8032 (back_alley)
    {289, 0x8017},  // 289: opens 0x8017 (gem_vault)
    {290, 0x8030},  // 290: answer to 0x8030/0
    {291, 0x8030},  // 291: answer to 0x8030/1
    {292, 0x8030},  // 292: answer to 0x8030/2
    {1977, 0xFFFF},  // 293: farewell of 0x8030
    {294, 0x8030},  // 294: answer to 0x8030/4
    {295, 0x8031},  // 295: answer to 0x8031/0
    {296, 0x8031},  // 296: answer to 0x8031/1
    {1983, 0xFFFF},  // 297: farewell of 0x8031
    {298, 0x8031},  // 298: answer to 0x8031/3
    {299, 0x8032},  // 299: answer to 0x8032/0
    {300, 0x8032},  // 300: answer to 0x8032/1
    {301, 0x8032},  // 301: answer to 0x8032/2
    {302, 0x8032},  // 302: answer to 0x8032/3
    {303, 0x8032},  // 303: answer to 0x8032/4
    {304, 0x8033},  // 304: opens 0x8033 (back_alley)
    {1989, 0xFFFF},  // 305: farewell of 0x8032
    {306, 0x8033},  // 306: answer to 0x8033/0
    {307, 0x8033},  // 307: answer to 0x8033/1
    {308, 0x8033},  // 308: answer to 0x8033/2
    {309, 0x8033},  // 309: answer to 0x8033/3
    {1971, 0xFFFF},  // 310: farewell of 0x8033
    {1977, 0xFFFF},  // 311: farewell of 0x8034
    {312, 0x8034},  // 312: answer to 0x8034/1
    {313, 0x8034},  // 313: answer to 0x8034/2
    {314, 1053},  // 314: answer to 0x8035/0, then 1053
    {315, 0x8039},  // 315: opens 0x8039 (rope_swing)
    {316, 1053},  // 316: answer to 0x8035/1, then 1053
    {317, 1053},  // 317: answer to 0x8035/2, then 1053
    {318, 1053},  // 318: answer to 0x8035/3, then 1053
    {319, 0x8035},  // 319: answer to 0x8035/4
    {320, 0x8035},  // 320: answer to 0x8035/5
    {321, 0x8035},  // 321: answer to 0x8035/6
    {322, 0x8035},  // 322: answer to 0x8035/7
    {1983, 0xFFFF},  // 323: farewell of 0x8035
    {1989, 0xFFFF},  // 324: farewell of 0x8036
    {325, 0x8036},  // 325: answer to 0x8036/1
    {326, 0x8036},  // 326: answer to 0x8036/2
    {327, 1079},  // 327: answer to 0x8037/3, then 1079
    {328, 1079},  // 328: answer to 0x8037/1, then 1079
    {329, 1079},  // 329: answer to 0x8037/2, then 1079
    {330, 0x8038},  // 330: answer to 0x8037/0, into 0x8038
    {331, 0x8037},  // 331: answer to 0x8037/4
    {332, 0x803A},  // 332: opens 0x803a (rope_swing)
    {333, 0x8037},  // 333: answer to 0x8037/5
    {1971, 0xFFFF},  // 334: farewell of 0x8037
    {335, 0x8038},  // 335: answer to 0x8038/0
    {336, 0x8038},  // 336: answer to 0x8038/1
    {337, 0x8038},  // 337: answer to 0x8038/2
    {1977, 0xFFFF},  // 338: farewell of 0x8038
    {339, 0x803B},  // 339: opens 0x803b (rope_swing)
    {1983, 0xFFFF},  // 340: farewell of 0x8039
    {0x8001, 0x8039},  // 341: answer to 0x8039/1, dynamic text 0x8001
    {0x8002, 0x8039},  // 342: answer to 0x8039/2, dynamic text 0x8002
    {343, 0x803C},  // 343: opens 0x803c (rope_swing)
    {344, 0x803D},  // 344: opens 0x803d (rope_swing)
    {1989, 0xFFFF},  // 345: farewell of 0x803a
    {0x8003, 0x803A},  // 346: answer to 0x803a/1, dynamic text 0x8003
    {0x8004, 0x803A},  // 347: answer to 0x803a/2, dynamic text 0x8004
    {1971, 0xFFFF},  // 348: farewell of 0x803b
    {0x8005, 0x803B},  // 349: answer to 0x803b/1, dynamic text 0x8005
    {0x8006, 0x803B},  // 350: answer to 0x803b/2, dynamic text 0x8006
    {0x8007, 0x803C},  // 351: answer to 0x803c/0, dynamic text 0x8007
    {0x8008, 0x803C},  // 352: answer to 0x803c/1, dynamic text 0x8008
    {353, 0x803E},  // 353: opens 0x803e (rope_swing)
    {0x8009, 0x803C},  // 354: answer to 0x803c/2, dynamic text 0x8009
    {0x800A, 0x803C},  // 355: answer to 0x803c/3, dynamic text 0x800A
    {1977, 0xFFFF},  // 356: farewell of 0x803c
    {0x800B, 0x803D},  // 357: answer to 0x803d/0, dynamic text 0x800B
    {0x800C, 0x803D},  // 358: answer to 0x803d/1, dynamic text 0x800C
    {0x800D, 0x803D},  // 359: answer to 0x803d/2, dynamic text 0x800D
    {0x800E, 0x803D},  // 360: answer to 0x803d/3, dynamic text 0x800E
    {1983, 0xFFFF},  // 361: farewell of 0x803d
    {0x800F, 0x803E},  // 362: answer to 0x803e/0, dynamic text 0x800F
    {0x8010, 0x803E},  // 363: answer to 0x803e/1, dynamic text 0x8010
    {0x8011, 0x803E},  // 364: answer to 0x803e/2, dynamic text 0x8011
    {0x8012, 0x803E},  // 365: answer to 0x803e/3, dynamic text 0x8012
    {1989, 0xFFFF},  // 366: farewell of 0x803e
    {1971, 0xFFFF},  // 367: farewell of 0x803f
    {0x8013, 0x803F},  // 368: answer to 0x803f/1, dynamic text 0x8013
    {0x8014, 0x803F},  // 369: answer to 0x803f/2, dynamic text 0x8014
    {370, 0x8044},  // 370: answer to 0x8040/0, into 0x8044
    {371, 0x8044},  // 371: answer to 0x8040/1, into 0x8044
    {372, 1054},  // 372: answer to 0x8040/2, then 1054
    {373, 1054},  // 373: answer to 0x8040/3, then 1054
    {374, 1054},  // 374: answer to 0x8040/4, then 1054
    {375, 1054},  // 375: answer to 0x8040/5, then 1054
    {376, 0x8040},  // 376: answer to 0x8040/6
    {377, 0x8040},  // 377: answer to 0x8040/7
    {1977, 0xFFFF},  // 378: farewell of 0x8040
    {1983, 0xFFFF},  // 379: farewell of 0x8041
    {380, 0x8041},  // 380: answer to 0x8041/1
    {381, 0x8041},  // 381: answer to 0x8041/2
    {382, 0x8042},  // 382: answer to 0x8042/0
    {383, 0x8042},  // 383: answer to 0x8042/1
    {384, 0x8042},  // 384: answer to 0x8042/2
    {1989, 0xFFFF},  // 385: farewell of 0x8042
    {386, 0x8043},  // 386: answer to 0x8043/0
    {387, 0x803F},  // 387: opens 0x803f (rope_swing)
    {388, 0x8040},  // 388: opens 0x8040 (rope_swing)
    {389, 0x8043},  // 389: answer to 0x8043/1
    {1971, 0xFFFF},  // 390: farewell of 0x8043
    {391, 0x8044},  // 391: answer to 0x8044/0
    {392, 0x8044},  // 392: answer to 0x8044/1
    {393, 0x8044},  // 393: answer to 0x8044/2
    {394, 0x8040},  // 394: answer to 0x8044/3, back to 0x8040
    {395, 0x8041},  // 395: opens 0x8041 (rope_swing)
    {1977, 0xFFFF},  // 396: farewell of 0x8045
    {397, 0x8045},  // 397: answer to 0x8045/1
    {398, 0x8045},  // 398: answer to 0x8045/2
    {399, 1080},  // 399: answer to 0x8046/0, then 1080
    {400, 1080},  // 400: answer to 0x8046/1, then 1080
    {401, 1080},  // 401: answer to 0x8046/2, then 1080
    {402, 0x8046},  // 402: answer to 0x8046/3
    {403, 0x8046},  // 403: answer to 0x8046/4
    {404, 0x8046},  // 404: answer to 0x8046/5
    {405, 0x8049},  // 405: answer to 0x8046/6, back to 0x8049
    {406, 0x8047},  // 406: answer to 0x8047/0
    {407, 0x8047},  // 407: answer to 0x8047/1
    {408, 0x8047},  // 408: answer to 0x8047/2
    {409, 0x8047},  // 409: answer to 0x8047/3
    {1983, 0xFFFF},  // 410: farewell of 0x8047
    {1989, 0xFFFF},  // 411: farewell of 0x8048
    {412, 0x8048},  // 412: answer to 0x8048/1
    {413, 0x8048},  // 413: answer to 0x8048/2
    {414, 1040},  // 414: answer to 0x8049/0, then 1040
    {415, 1040},  // 415: answer to 0x8049/1, then 1040
    {416, 0x8046},  // 416: answer to 0x8049/2, into 0x8046
    {417, 1040},  // 417: answer to 0x8049/3, then 1040
    {418, 0x8042},  // 418: opens 0x8042 (rope_swing)
    {419, 0x8043},  // 419: opens 0x8043 (rope_swing)
    {420, 0x8045},  // 420: opens 0x8045 (rope_swing)
    {421, 0x8047},  // 421: opens 0x8047 (rope_swing)
    {422, 0x8048},  // 422: opens 0x8048 (rope_swing)
    {423, 1040},  // 423: answer to 0x8049/4, then 1040
    {424, 0x8049},  // 424: opens 0x8049 (rope_swing)
    {425, 0x804A},  // 425: opens 0x804a (rope_swing)
    {426, 0x8046},  // 426: answer to 0x8049/5, into 0x8046
    {427, 0x804C},  // 427: opens 0x804c (rope_swing)
    {428, 0x804D},  // 428: opens 0x804d (rope_swing)
    {429, 0x8049},  // 429: answer to 0x8049/6
    {430, 0x8059},  // 430: opens 0x8059 (rope_swing)
    {431, 0x805A},  // 431: opens 0x805a (rope_swing)
    {432, 0x8049},  // 432: answer to 0x8049/7
    {433, 0x8049},  // 433: answer to 0x8049/8
    {434, 0x8049},  // 434: answer to 0x8049/9
    {435, 0x8049},  // 435: answer to 0x8049/10
    {436, 0x8049},  // 436: answer to 0x8049/11
    {437, 0x8049},  // 437: answer to 0x8049/12
    {438, 0x8049},  // 438: answer to 0x8049/13
    {439, 0x8049},  // 439: answer to 0x8049/14
    {440, 0x8049},  // 440: answer to 0x8049/15
    {441, 0x8049},  // 441: answer to 0x8049/16
    {442, 0x8049},  // 442: answer to 0x8049/17
    {443, 0x8049},  // 443: answer to 0x8049/18
    {444, 0x8049},  // 444: answer to 0x8049/19
    {445, 0x8049},  // 445: answer to 0x8049/20
    {446, 0x8049},  // 446: answer to 0x8049/21
    {447, 0x8049},  // 447: answer to 0x8049/22
    {1971, 0xFFFF},  // 448: farewell of 0x8049
    {449, 0x804A},  // 449: answer to 0x804a/0
    {450, 0x805B},  // 450: opens 0x805b (rope_swing)
    {451, 0x805C},  // 451: opens 0x805c (rope_swing)
    {452, 0x804A},  // 452: answer to 0x804a/1
    {1977, 0xFFFF},  // 453: farewell of 0x804a
    {1983, 0xFFFF},  // 454: farewell of 0x804b
    {455, 0x804B},  // 455: answer to 0x804b/1
    {456, 0x804B},  // 456: answer to 0x804b/2
    {457, 1081},  // 457: answer to 0x804c/0, then 1081
    {458, 1081},  // 458: answer to 0x804c/1, then 1081
    {459, 0x804E},  // 459: opens 0x804e (swing_crossing)
    {460, 1081},  // 460: answer to 0x804c/2, then 1081
    {461, 0x804C},  // 461: answer to 0x804c/3
    {462, 0x8052},  // 462: opens 0x8052 (swing_crossing)
    {463, 0x804C},  // 463: answer to 0x804c/4
    {464, 0x804C},  // 464: answer to 0x804c/5
    {465, 0x8049},  // 465: answer to 0x804c/6, back to 0x8049
    {466, 1082},  // 466: answer to 0x804d/0, then 1082
    {467, 1082},  // 467: answer to 0x804d/1, then 1082
    {468, 1082},  // 468: answer to 0x804d/2, then 1082
    {469, 0x804D},  // 469: answer to 0x804d/3
    {470, 0x804D},  // 470: answer to 0x804d/4
    {471, 0x804D},  // 471: answer to 0x804d/5
    {1989, 0xFFFF},  // 472: farewell of 0x804d
    {473, 0x804F},  // 473: answer to 0x804e/0, into 0x804f
    {474, 0x804F},  // 474: answer to 0x804e/1, into 0x804f
    {0x8015, 1045},  // 475: answer to 0x804e/2, then 1045, dynamic text 0x8015
    {0x8016, 1045},  // 476: answer to 0x804e/3, then 1045, dynamic text 0x8016
    {0x8017, 1045},  // 477: answer to 0x804e/4, then 1045, dynamic text 0x8017
    {0x8018, 0x8050},  // 478: answer to 0x804e/5, into 0x8050, dynamic text 0x8018
    {0x8019, 0x8051},  // 479: answer to 0x804e/6, into 0x8051, dynamic text 0x8019
    {480, 0x8054},  // 480: answer to 0x804e/7, into 0x8054
    {481, 1045},  // 481: answer to 0x804e/8, then 1045
    {482, 0x804E},  // 482: answer to 0x804e/9
    {1971, 0xFFFF},  // 483: farewell of 0x804e
    {0x801A, 0x804F},  // 484: answer to 0x804f/0, dynamic text 0x801A
    {0x801B, 0x804F},  // 485: answer to 0x804f/1, dynamic text 0x801B
    {0x801C, 0x804F},  // 486: answer to 0x804f/2, dynamic text 0x801C
    {0x801D, 0x804F},  // 487: answer to 0x804f/3, dynamic text 0x801D
    {0x801E, 0x804F},  // 488: answer to 0x804f/4, dynamic text 0x801E
    {489, 0x804E},  // 489: answer to 0x804f/5, back to 0x804e
    {0x801F, 0x8050},  // 490: answer to 0x8050/0, dynamic text 0x801F
    {0x8020, 0x8050},  // 491: answer to 0x8050/1, dynamic text 0x8020
    {0x8021, 0x8050},  // 492: answer to 0x8050/2, dynamic text 0x8021
    {0x8022, 0x8050},  // 493: answer to 0x8050/3, dynamic text 0x8022
    {494, 0x804E},  // 494: answer to 0x8050/4, back to 0x804e
    {0x8023, 0x8051},  // 495: answer to 0x8051/0, dynamic text 0x8023
    {0x8024, 0x8051},  // 496: answer to 0x8051/1, dynamic text 0x8024
    {0x8025, 0x8051},  // 497: answer to 0x8051/2, dynamic text 0x8025
    {498, 0x8051},  // 498: answer to 0x8051/3
    {499, 0x8051},  // 499: answer to 0x8051/4
    {500, 0x804E},  // 500: answer to 0x8051/5, back to 0x804e
    {1977, 0xFFFF},  // 501: farewell of 0x8052
    {502, 0x8052},  // 502: answer to 0x8052/1
    {503, 0x8052},  // 503: answer to 0x8052/2
    {504, 0x8053},  // 504: answer to 0x8053/0
    {505, 0x8053},  // 505: answer to 0x8053/1
    {506, 0x8053},  // 506: answer to 0x8053/2
    {507, 0x8053},  // 507: answer to 0x8053/3
    {1983, 0xFFFF},  // 508: farewell of 0x8053
    {509, 1047},  // 509: answer to 0x8054/0, then 1047
    {510, 1047},  // 510: answer to 0x8054/1, then 1047
    {511, 0x8055},  // 511: answer to 0x8054/2, into 0x8055
    {512, 1047},  // 512: answer to 0x8054/3, then 1047
    {513, 1047},  // 513: answer to 0x8054/4, then 1047
    {514, 0x8054},  // 514: answer to 0x8054/5
    {515, 0x8054},  // 515: answer to 0x8054/6
    {516, 0x8054},  // 516: answer to 0x8054/7
    {517, 0x8054},  // 517: answer to 0x8054/8
    {518, 0x804E},  // 518: answer to 0x8054/9, back to 0x804e
    {519, 0x8053},  // 519: opens 0x8053 (swing_crossing)
    {520, 0x8056},  // 520: opens 0x8056 (swing_crossing)
    {521, 0x8055},  // 521: answer to 0x8055/0
    {522, 0x8055},  // 522: answer to 0x8055/1
    {523, 0x8055},  // 523: answer to 0x8055/2
    {524, 0x8055},  // 524: answer to 0x8055/3
    {525, 0x8054},  // 525: answer to 0x8055/4, back to 0x8054
    {1989, 0xFFFF},  // 526: farewell of 0x8056
    {527, 0x8056},  // 527: answer to 0x8056/1
    {528, 0x8056},  // 528: answer to 0x8056/2
    {529, 0x8057},  // 529: opens 0x8057 (swing_crossing)
    {530, 1055},  // 530: answer to 0x8057/0, then 1055
    {531, 1055},  // 531: answer to 0x8057/1, then 1055
    {532, 1055},  // 532: answer to 0x8057/2, then 1055
    {533, 1055},  // 533: answer to 0x8057/3, then 1055
    {534, 0x8057},  // 534: answer to 0x8057/4
    {535, 0x8057},  // 535: answer to 0x8057/5
    {536, 0x8057},  // 536: answer to 0x8057/6
    {537, 0x8057},  // 537: answer to 0x8057/7
    {1971, 0xFFFF},  // 538: farewell of 0x8057
    {539, 1063},  // 539: answer to 0x8058/0, then 1063
    {540, 0x8058},  // 540: opens 0x8058 (swing_crossing)
    {541, 0x804E},  // 541: opens 0x804e (swing_crossing)
    {542, 1063},  // 542: answer to 0x8058/1, then 1063
    {543, 1063},  // 543: answer to 0x8058/2, then 1063
    {544, 0x8058},  // 544: answer to 0x8058/3
    {545, 0x8058},  // 545: answer to 0x8058/4
    {546, 0x8058},  // 546: answer to 0x8058/5
    {547, 0x8058},  // 547: answer to 0x8058/6
    {1977, 0xFFFF},  // 548: farewell of 0x8058
    {549, 1043},  // 549: answer to 0x8059/0, then 1043
    {550, 1043},  // 550: answer to 0x8059/1, then 1043
    {551, 1043},  // 551: answer to 0x8059/2, then 1043
    {552, 1043},  // 552: answer to 0x8059/3, then 1043
    {553, 0x805D},  // 553: opens 0x805d (rope_swing)
    {554, 0x8059},  // 554: answer to 0x8059/4
    {555, 0x8059},  // 555: answer to 0x8059/5
    {556, 0x8059},  // 556: answer to 0x8059/6
    {557, 0x8059},  // 557: answer to 0x8059/7
    {558, 0x8059},  // 558: answer to 0x8059/8
    {559, 0x8059},  // 559: answer to 0x8059/9
    {560, 0x8059},  // 560: answer to 0x8059/10
    {561, 0x8059},  // 561: answer to 0x8059/11
    {1983, 0xFFFF},  // 562: farewell of 0x8059
    {563, 1064},  // 563: answer to 0x805a/0, then 1064
    {564, 1064},  // 564: answer to 0x805a/1, then 1064
    {565, 1064},  // 565: answer to 0x805a/2, then 1064
    {566, 0x8039},  // 566: opens 0x8039 (rope_swing)
    {567, 0x803A},  // 567: opens 0x803a (rope_swing)
    {568, 0x803B},  // 568: opens 0x803b (rope_swing)
    {569, 0x803C},  // 569: opens 0x803c (rope_swing)
    {570, 0x805A},  // 570: answer to 0x805a/3
    {571, 0x805A},  // 571: answer to 0x805a/4
    {572, 0x805A},  // 572: answer to 0x805a/5
    {573, 0x805A},  // 573: answer to 0x805a/6
    {1989, 0xFFFF},  // 574: farewell of 0x805a
    {575, 0x805B},  // 575: answer to 0x805b/0
    {1971, 0xFFFF},  // 576: farewell of 0x805b
    {577, 0x805C},  // 577: answer to 0x805c/0
    {1977, 0xFFFF},  // 578: farewell of 0x805c
    {579, 0x805C},  // 579: answer to 0x805c/2
    {580, 0x805D},  // 580: answer to 0x805d/0
    {581, 0x805D},  // 581: answer to 0x805d/1
    {582, 0x805D},  // 582: answer to 0x805d/2
    {583, 0x805D},  // 583: answer to 0x805d/3
    {584, 0x805D},  // 584: answer to 0x805d/4
    {1983, 0xFFFF},  // 585: farewell of 0x805d
    {586, 0x805E},  // 586: answer to 0x805e/0
    {587, 0x805E},  // 587: opens 0x805e (shell_cove)
    {588, 0x805E},  // 588: answer to 0x805e/1
    {589, 0x805E},  // 589: answer to 0x805e/2
    {590, 0x805E},  // 590: answer to 0x805e/3
    {591, 0x805E},  // 591: answer to 0x805e/4
    {1989, 0xFFFF},  // 592: farewell of 0x805e
    {1971, 0xFFFF},  // 593: farewell of 0x805f
    {594, 0x805F},  // 594: answer to 0x805f/1
    {595, 0x805F},  // 595: answer to 0x805f/2
    {596, 1065},  // 596: answer to 0x8060/0, then 1065
    {597, 0x8063},  // 597: answer to 0x8060/1, into 0x8063
    {598, 0x8063},  // 598: answer to 0x8060/2, into 0x8063
    {599, 0x8062},  // 599: answer to 0x8060/3, into 0x8062
    {1977, 0xFFFF},  // 600: farewell of 0x8060
    {601, 1065},  // 601: answer to 0x8060/5, then 1065
    {602, 0x8061},  // 602: answer to 0x8060/6, into 0x8061
    {603, 0x8061},  // 603: answer to 0x8060/7, into 0x8061
    {604, 1083},  // 604: answer to 0x8061/0, then 1083
    {605, 1083},  // 605: answer to 0x8061/1, then 1083
    {606, 1083},  // 606: answer to 0x8061/2, then 1083
    {607, 0x8061},  // 607: answer to 0x8061/3
    {608, 0x8061},  // 608: answer to 0x8061/4
    {609, 0x8061},  // 609: answer to 0x8061/5
    {610, 0x8060},  // 610: answer to 0x8061/6, back to 0x8060
    {611, 0x8062},  // 611: answer to 0x8062/0
    {612, 0x8062},  // 612: answer to 0x8062/1
    {613, 0x8062},  // 613: answer to 0x8062/2
    {614, 0x8062},  // 614: answer to 0x8062/3
    {615, 0x8062},  // 615: answer to 0x8062/4
    {616, 0x8060},  // 616: answer to 0x8062/5, back to 0x8060
    {617, 1066},  // 617: answer to 0x8063/0, then 1066
    {618, 1066},  // 618: answer to 0x8063/1, then 1066
    {619, 1066},  // 619: answer to 0x8063/2, then 1066
    {620, 1066},  // 620: answer to 0x8063/3, then 1066
    {621, 0x8063},  // 621: answer to 0x8063/4
    {622, 0x8063},  // 622: answer to 0x8063/5
    {623, 0x8063},  // 623: answer to 0x8063/6
    {624, 0x8060},  // 624: answer to 0x8063/7, back to 0x8060
    {625, 0x8064},  // 625: answer to 0x8064/0
    {1983, 0xFFFF},  // 626: farewell of 0x8064
    {627, 0x805F},  // 627: answer to 0x8064/2, into 0x805f
    {1989, 0xFFFF},  // 628: farewell of 0x8065
    {629, 0x8065},  // 629: answer to 0x8065/1
    {630, 0x8065},  // 630: answer to 0x8065/2
    {0x8026, 1085},  // 631: answer to 0x8066/0, then 1085, dynamic text 0x8026
    {0x8027, 1085},  // 632: answer to 0x8066/1, then 1085, dynamic text 0x8027
    {633, 0x8064},  // 633: opens 0x8064 (shell_cove)
    {0x8028, 1085},  // 634: answer to 0x8066/2, then 1085, dynamic text 0x8028
    {635, 0x8066},  // 635: answer to 0x8066/3
    {636, 0x8066},  // 636: answer to 0x8066/4
    {637, 0x8066},  // 637: answer to 0x8066/5
    {638, 0x8060},  // 638: opens 0x8060 (shell_cove)
    {1971, 0xFFFF},  // 639: farewell of 0x8066
    {640, 0x8066},  // 640: opens 0x8066 (pail_well)
    {0x8029, 0x8067},  // 641: answer to 0x8067/0, dynamic text 0x8029
    {0x802A, 0x8067},  // 642: answer to 0x8067/1, dynamic text 0x802A
    {0x802F, 0x8067},  // 643: answer to 0x8067/2, dynamic text 0x802F
    {0x8030, 0x8067},  // 644: answer to 0x8067/3, dynamic text 0x8030
    {1977, 0xFFFF},  // 645: farewell of 0x8067
    {646, 1067},  // 646: answer to 0x8068/0, then 1067
    {647, 1067},  // 647: answer to 0x8068/1, then 1067
    {648, 0x8067},  // 648: opens 0x8067 (song_rooms)
    {649, 1067},  // 649: answer to 0x8068/2, then 1067
    {650, 0x8068},  // 650: answer to 0x8068/3
    {651, 0x8068},  // 651: answer to 0x8068/4
    {652, 0x8068},  // 652: opens 0x8068 (song_rooms)
    {653, 0x8068},  // 653: answer to 0x8068/5
    {654, 0x8068},  // 654: answer to 0x8068/6
    {1983, 0xFFFF},  // 655: farewell of 0x8068
    {656, 1048},  // 656: answer to 0x8069/0, then 1048
    {657, 1048},  // 657: answer to 0x8069/1, then 1048
    {658, 0x806A},  // 658: answer to 0x8069/2, into 0x806a
    {659, 1048},  // 659: answer to 0x8069/3, then 1048
    {660, 0x8069},  // 660: opens 0x8069 (song_rooms)
    {661, 0x8067},  // 661: opens 0x8067 (song_rooms)
    {662, 0x806B},  // 662: answer to 0x8069/4, into 0x806b
    {663, 1048},  // 663: answer to 0x8069/5, then 1048
    {664, 0x8069},  // 664: answer to 0x8069/6
    {665, 0x8069},  // 665: answer to 0x8069/7
    {666, 0x806C},  // 666: answer to 0x8069/8, into 0x806c
    {1989, 0xFFFF},  // 667: farewell of 0x8069
    {668, 1056},  // 668: answer to 0x806a/0, then 1056
    {669, 1056},  // 669: answer to 0x806a/1, then 1056
    {670, 1056},  // 670: answer to 0x806a/2, then 1056
    {671, 1056},  // 671: answer to 0x806a/3, then 1056
    {672, 0x806A},  // 672: answer to 0x806a/4
    {673, 0x806A},  // 673: answer to 0x806a/5
    {674, 0x806A},  // 674: answer to 0x806a/6
    {675, 0x806A},  // 675: answer to 0x806a/7
    {676, 0x8069},  // 676: answer to 0x806a/8, back to 0x8069
    {677, 1086},  // 677: answer to 0x806b/0, then 1086
    {678, 1086},  // 678: answer to 0x806b/1, then 1086
    {679, 1086},  // 679: answer to 0x806b/2, then 1086
    {680, 0x806B},  // 680: answer to 0x806b/3
    {681, 0x806B},  // 681: answer to 0x806b/4
    {682, 0x806B},  // 682: answer to 0x806b/5
    {683, 0x8069},  // 683: answer to 0x806b/6, back to 0x8069
    {684, 1088},  // 684: answer to 0x806c/0, then 1088
    {685, 1088},  // 685: answer to 0x806c/1, then 1088
    {686, 1088},  // 686: answer to 0x806c/2, then 1088
    {687, 0x806C},  // 687: answer to 0x806c/3
    {688, 0x806C},  // 688: answer to 0x806c/4
    {689, 0x806C},  // 689: answer to 0x806c/5
    {690, 0x8069},  // 690: answer to 0x806c/6, back to 0x8069
    {0x802B, 1041},  // 691: answer to 0x806d/0, then 1041, dynamic text 0x802B
    {0x802C, 1041},  // 692: answer to 0x806d/1, then 1041, dynamic text 0x802C
    {693, 1041},  // 693: answer to 0x806d/2, then 1041
    {694, 0x806E},  // 694: answer to 0x806d/3, into 0x806e
    {695, 0x806D},  // 695: opens 0x806d (bottle_rack)
    {696, 0x8082},  // 696: opens 0x8082 (bottle_rack)
    {697, 1041},  // 697: answer to 0x806d/4, then 1041
    {698, 0x806D},  // 698: answer to 0x806d/5
    {699, 0x806D},  // 699: answer to 0x806d/6
    {700, 0x806D},  // 700: answer to 0x806d/7
    {701, 0x806D},  // 701: answer to 0x806d/8
    {702, 0x806D},  // 702: answer to 0x806d/9
    {703, 0x806D},  // 703: answer to 0x806d/10
    {704, 0x8070},  // 704: answer to 0x806d/11, into 0x8070
    {705, 0x806D},  // 705: answer to 0x806d/12
    {706, 0x806D},  // 706: answer to 0x806d/13
    {707, 0x806D},  // 707: answer to 0x806d/14
    {708, 0x806D},  // 708: answer to 0x806d/15
    {709, 0x806D},  // 709: answer to 0x806d/16
    {710, 0x806D},  // 710: answer to 0x806d/17
    {711, 0x806D},  // 711: answer to 0x806d/18
    {1971, 0xFFFF},  // 712: farewell of 0x806d
    {713, 0x806F},  // 713: answer to 0x806e/0, into 0x806f
    {714, 0x806E},  // 714: answer to 0x806e/1
    {715, 0x806E},  // 715: answer to 0x806e/2
    {716, 0x806E},  // 716: answer to 0x806e/3
    {717, 0x806D},  // 717: answer to 0x806e/4, back to 0x806d
    {718, 1068},  // 718: answer to 0x806f/0, then 1068
    {719, 1068},  // 719: answer to 0x806f/1, then 1068
    {720, 1068},  // 720: answer to 0x806f/2, then 1068
    {721, 0x806F},  // 721: answer to 0x806f/3
    {722, 0x806F},  // 722: answer to 0x806f/4
    {723, 0x806F},  // 723: answer to 0x806f/5
    {724, 0x806F},  // 724: answer to 0x806f/6
    {725, 0x806E},  // 725: answer to 0x806f/7, back to 0x806e
    {726, 1069},  // 726: answer to 0x8070/0, then 1069
    {727, 1069},  // 727: answer to 0x8070/1, then 1069
    {728, 1069},  // 728: answer to 0x8070/2, then 1069
    {729, 0x8070},  // 729: answer to 0x8070/3
    {730, 0x8070},  // 730: answer to 0x8070/4
    {731, 0x8070},  // 731: answer to 0x8070/5
    {732, 0x8070},  // 732: answer to 0x8070/6
    {733, 0x806D},  // 733: answer to 0x8070/7, back to 0x806d
    {734, 0x8079},  // 734: answer to 0x8071/0, into 0x8079
    {735, 0x8079},  // 735: answer to 0x8071/1, into 0x8079
    {736, 0x8073},  // 736: answer to 0x8071/2, into 0x8073
    {0x802D, 1049},  // 737: answer to 0x8071/3, then 1049, dynamic text 0x802D
    {738, 1049},  // 738: answer to 0x8071/4, then 1049
    {739, 1049},  // 739: answer to 0x8071/5, then 1049
    {740, 1049},  // 740: answer to 0x8071/6, then 1049
    {741, 0x8071},  // 741: answer to 0x8071/7
    {742, 0x807B},  // 742: answer to 0x8071/8, into 0x807b
    {1977, 0xFFFF},  // 743: farewell of 0x8071
    {744, 0x8072},  // 744: answer to 0x8072/0
    {745, 0x8072},  // 745: answer to 0x8072/1
    {746, 0x8071},  // 746: opens 0x8071 (refugee_camp)
    {747, 0x8072},  // 747: opens 0x8072 (refugee_camp)
    {1983, 0xFFFF},  // 748: farewell of 0x8072
    {749, 0x8074},  // 749: answer to 0x8073/0, into 0x8074
    {750, 1089},  // 750: answer to 0x8073/1, then 1089
    {751, 1089},  // 751: answer to 0x8073/2, then 1089
    {752, 1089},  // 752: answer to 0x8073/3, then 1089
    {753, 0x8073},  // 753: answer to 0x8073/4
    {754, 0x8073},  // 754: answer to 0x8073/5
    {755, 0x8071},  // 755: answer to 0x8073/6, back to 0x8071
    {756, 1091},  // 756: answer to 0x8074/0, then 1091
    {757, 1091},  // 757: answer to 0x8074/1, then 1091
    {758, 1091},  // 758: answer to 0x8074/2, then 1091
    {759, 0x8074},  // 759: answer to 0x8074/3
    {760, 0x8074},  // 760: answer to 0x8074/4
    {761, 0x8074},  // 761: answer to 0x8074/5
    {762, 0x8073},  // 762: answer to 0x8074/6, back to 0x8073
    {763, 0x8075},  // 763: answer to 0x8075/0
    {764, 0x8075},  // 764: answer to 0x8075/1
    {1989, 0xFFFF},  // 765: farewell of 0x8075
    {766, 0x8076},  // 766: answer to 0x8076/0
    {1971, 0xFFFF},  // 767: farewell of 0x8076
    {768, 0x8076},  // 768: answer to 0x8076/2
    {1977, 0xFFFF},  // 769: farewell of 0x8077
    {770, 0x8077},  // 770: answer to 0x8077/1
    {771, 0x8077},  // 771: answer to 0x8077/2
    {1983, 0xFFFF},  // 772: farewell of 0x8078
    {773, 0x8078},  // 773: answer to 0x8078/1
    {774, 0x8078},  // 774: answer to 0x8078/2
    {775, 0x8079},  // 775: answer to 0x8079/0
    {776, 0x8079},  // 776: answer to 0x8079/1
    {777, 0x8079},  // 777: answer to 0x8079/2
    {778, 0x8079},  // 778: answer to 0x8079/3
    {779, 0x8079},  // 779: answer to 0x8079/4
    {780, 0x8071},  // 780: answer to 0x8079/5, back to 0x8071
    {1989, 0xFFFF},  // 781: farewell of 0x807a
    {782, 0x807A},  // 782: answer to 0x807a/1
    {783, 0x807A},  // 783: answer to 0x807a/2
    {784, 1057},  // 784: answer to 0x807b/0, then 1057
    {785, 0x807E},  // 785: answer to 0x807b/1, into 0x807e
    {786, 0x807F},  // 786: answer to 0x807b/2, into 0x807f
    {787, 0x807D},  // 787: answer to 0x807b/3, into 0x807d
    {788, 0x807C},  // 788: answer to 0x807b/4, into 0x807c
    {789, 1057},  // 789: answer to 0x807b/5, then 1057
    {790, 1057},  // 790: answer to 0x807b/6, then 1057
    {791, 1057},  // 791: answer to 0x807b/7, then 1057
    {792, 0x8071},  // 792: answer to 0x807b/8, back to 0x8071
    {793, 0x807C},  // 793: answer to 0x807c/0
    {794, 0x807C},  // 794: answer to 0x807c/1
    {795, 0x807C},  // 795: answer to 0x807c/2
    {796, 0x807C},  // 796: answer to 0x807c/3
    {797, 0x807C},  // 797: answer to 0x807c/4
    {798, 0x807B},  // 798: answer to 0x807c/5, back to 0x807b
    {799, 0x807D},  // 799: answer to 0x807d/0
    {800, 0x807D},  // 800: answer to 0x807d/1
    {801, 0x807D},  // 801: answer to 0x807d/2
    {802, 0x807D},  // 802: answer to 0x807d/3
    {803, 0x807D},  // 803: answer to 0x807d/4
    {804, 0x807B},  // 804: answer to 0x807d/5, back to 0x807b
    {805, 0x807E},  // 805: answer to 0x807e/0
    {806, 0x807E},  // 806: answer to 0x807e/1
    {807, 0x807E},  // 807: answer to 0x807e/2
    {808, 0x807B},  // 808: answer to 0x807e/3, back to 0x807b
    {809, 1092},  // 809: answer to 0x807f/0, then 1092
    {810, 1092},  // 810: answer to 0x807f/1, then 1092
    {811, 1092},  // 811: answer to 0x807f/2, then 1092
    {812, 0x807F},  // 812: answer to 0x807f/3
    {813, 0x807F},  // 813: answer to 0x807f/4
    {814, 0x807F},  // 814: answer to 0x807f/5
    {815, 0x807B},  // 815: answer to 0x807f/6, back to 0x807b
    {816, 1070},  // 816: answer to 0x8080/0, then 1070
    {817, 1070},  // 817: answer to 0x8080/1, then 1070
    {818, 1070},  // 818: answer to 0x8080/2, then 1070
    {819, 0x8080},  // 819: answer to 0x8080/3
    {820, 0x8080},  // 820: answer to 0x8080/4
    {821, 0x8080},  // 821: answer to 0x8080/5
    {822, 0x8080},  // 822: answer to 0x8080/6
    {1971, 0xFFFF},  // 823: farewell of 0x8080
    {824, 0x8081},  // 824: answer to 0x8081/0
    {825, 0x8081},  // 825: answer to 0x8081/1
    {826, 0x8081},  // 826: answer to 0x8081/2
    {827, 0x8081},  // 827: answer to 0x8081/3
    {828, 0x8081},  // 828: answer to 0x8081/4
    {1977, 0xFFFF},  // 829: farewell of 0x8081
    {830, 1050},  // 830: answer to 0x8082/0, then 1050
    {831, 1050},  // 831: answer to 0x8082/1, then 1050
    {832, 1050},  // 832: answer to 0x8082/2, then 1050
    {833, 1050},  // 833: answer to 0x8082/3, then 1050
    {834, 0x8082},  // 834: answer to 0x8082/4
    {835, 0x8084},  // 835: answer to 0x8082/5, into 0x8084
    {836, 0x8086},  // 836: answer to 0x8082/6, into 0x8086
    {837, 0x8082},  // 837: answer to 0x8082/7
    {838, 0x8082},  // 838: answer to 0x8082/8
    {1983, 0xFFFF},  // 839: farewell of 0x8082
    {840, 0x8080},  // 840: opens 0x8080 (pail_well)
    {841, 0x8081},  // 841: opens 0x8081 (pail_well)
    {842, 0x8066},  // 842: opens 0x8066 (pail_well)
    {1989, 0xFFFF},  // 843: farewell of 0x8083
    {844, 0x8083},  // 844: answer to 0x8083/1
    {845, 0x8083},  // 845: answer to 0x8083/2
    {1971, 0xFFFF},  // 846: farewell of 0x8084
    {847, 0x8084},  // 847: answer to 0x8084/1
    {848, 0x8084},  // 848: answer to 0x8084/2
    {1977, 0xFFFF},  // 849: farewell of 0x8085
    {850, 0x8085},  // 850: answer to 0x8085/1
    {851, 0x8080},  // 851: opens 0x8080 (pail_well)
    {852, 0x8085},  // 852: answer to 0x8085/2
    {1983, 0xFFFF},  // 853: farewell of 0x8086
    {854, 0x8086},  // 854: answer to 0x8086/1
    {855, 0x8086},  // 855: answer to 0x8086/2
    {856, 1093},  // 856: answer to 0x8087/0, then 1093
    {857, 1093},  // 857: answer to 0x8087/1, then 1093
    {858, 0x8083},  // 858: opens 0x8083 (bottle_rack)
    {859, 1093},  // 859: answer to 0x8087/2, then 1093
    {860, 0x8087},  // 860: answer to 0x8087/3
    {861, 0x8087},  // 861: answer to 0x8087/4
    {862, 0x8087},  // 862: answer to 0x8087/5
    {1989, 0xFFFF},  // 863: farewell of 0x8087
    {0x802E, 0x8088},  // 864: answer to 0x8088/0, dynamic text 0x802E
    {865, 0x8088},  // 865: answer to 0x8088/1
    {866, 0x8088},  // 866: answer to 0x8088/2
    {867, 0x8088},  // 867: answer to 0x8088/3
    {868, 0x8088},  // 868: answer to 0x8088/4
    {1971, 0xFFFF},  // 869: farewell of 0x8088
    {1977, 0xFFFF},  // 870: farewell of 0x8089
    {871, 0x8089},  // 871: answer to 0x8089/1
    {872, 0x8089},  // 872: answer to 0x8089/2
    {1983, 0xFFFF},  // 873: farewell of 0x808a
    {874, 0x808A},  // 874: answer to 0x808a/1
    {875, 0x808A},  // 875: answer to 0x808a/2
    {876, 1042},  // 876: answer to 0x808b/0, then 1042
    {877, 1042},  // 877: answer to 0x808b/1, then 1042
    {878, 1042},  // 878: answer to 0x808b/2, then 1042
    {879, 1042},  // 879: answer to 0x808b/3, then 1042
    {880, 0x808B},  // 880: answer to 0x808b/4
    {881, 0x808C},  // 881: answer to 0x808b/5, into 0x808c
    {882, 0x808B},  // 882: answer to 0x808b/6
    {883, 0x808B},  // 883: answer to 0x808b/7
    {884, 0x808B},  // 884: answer to 0x808b/8
    {885, 0x808B},  // 885: answer to 0x808b/9
    {886, 0x808B},  // 886: answer to 0x808b/10
    {887, 0x808B},  // 887: answer to 0x808b/11
    {888, 0x808D},  // 888: answer to 0x808b/12, into 0x808d
    {889, 0x8075},  // 889: opens 0x8075 (refugee_camp)
    {890, 0x8076},  // 890: opens 0x8076 (refugee_camp)
    {1989, 0xFFFF},  // 891: farewell of 0x808b
    {892, 0x808C},  // 892: answer to 0x808c/0
    {893, 0x808C},  // 893: answer to 0x808c/1
    {894, 0x808C},  // 894: answer to 0x808c/2
    {895, 0x808C},  // 895: answer to 0x808c/3
    {896, 0x808C},  // 896: answer to 0x808c/4
    {897, 0x808B},  // 897: answer to 0x808c/5, back to 0x808b
    {898, 0x8087},  // 898: opens 0x8087 (refugee_camp)
    {899, 0x808D},  // 899: answer to 0x808d/0
    {900, 0x808D},  // 900: answer to 0x808d/1
    {901, 0x808D},  // 901: answer to 0x808d/2
    {902, 0x808B},  // 902: answer to 0x808d/3, back to 0x808b
    {1971, 0xFFFF},  // 903: farewell of 0x808e
    {904, 0x808E},  // 904: answer to 0x808e/1
    {905, 0x8088},  // 905: opens 0x8088 (rune_stone)
    {906, 0x808E},  // 906: answer to 0x808e/2
    {907, 0x808F},  // 907: answer to 0x808f/0
    {908, 0x808F},  // 908: answer to 0x808f/1
    {909, 0x808F},  // 909: answer to 0x808f/2
    {910, 0x808F},  // 910: answer to 0x808f/3
    {1977, 0xFFFF},  // 911: farewell of 0x808f
    {912, 0x8090},  // 912: answer to 0x8090/0
    {913, 0x8090},  // 913: answer to 0x8090/1
    {914, 0x8090},  // 914: answer to 0x8090/2
    {1983, 0xFFFF},  // 915: farewell of 0x8090
    {916, 1094},  // 916: answer to 0x8091/0, then 1094
    {917, 1094},  // 917: answer to 0x8091/1, then 1094
    {918, 1094},  // 918: answer to 0x8091/2, then 1094
    {919, 0x8091},  // 919: answer to 0x8091/3
    {920, 0x8091},  // 920: answer to 0x8091/4
    {921, 0x8091},  // 921: answer to 0x8091/5
    {1989, 0xFFFF},  // 922: farewell of 0x8091
    {923, 0x8092},  // 923: answer to 0x8092/0
    {924, 0x8092},  // 924: answer to 0x8092/1
    {925, 0x8092},  // 925: answer to 0x8092/2
    {926, 0x8092},  // 926: answer to 0x8092/3
    {927, 0x8092},  // 927: answer to 0x8092/4
    {1971, 0xFFFF},  // 928: farewell of 0x8092
    {929, 0x8093},  // 929: answer to 0x8093/0
    {930, 0x8093},  // 930: answer to 0x8093/1
    {1977, 0xFFFF},  // 931: farewell of 0x8093
    {932, 1051},  // 932: answer to 0x8094/0, then 1051
    {933, 0x8098},  // 933: answer to 0x8094/1, into 0x8098
    {934, 1051},  // 934: answer to 0x8094/2, then 1051
    {935, 1051},  // 935: answer to 0x8094/3, then 1051
    {936, 1051},  // 936: answer to 0x8094/4, then 1051
    {937, 0x808B},  // 937: opens 0x808b (rune_stone)
    {938, 0x8097},  // 938: answer to 0x8094/5, into 0x8097
    {939, 0x8094},  // 939: answer to 0x8094/6
    {940, 0x8094},  // 940: answer to 0x8094/7
    {941, 0x8095},  // 941: answer to 0x8094/8, back to 0x8095
    {942, 0x8094},  // 942: answer to 0x8094/9
    {943, 1046},  // 943: answer to 0x8095/0, then 1046
    {944, 1046},  // 944: answer to 0x8095/1, then 1046
    {945, 1046},  // 945: answer to 0x8095/2, then 1046
    {946, 1046},  // 946: answer to 0x8095/3, then 1046
    {947, 0x8095},  // 947: answer to 0x8095/4
    {948, 0x8095},  // 948: answer to 0x8095/5
    {949, 0x8095},  // 949: answer to 0x8095/6
    {950, 0x8095},  // 950: answer to 0x8095/7
    {951, 0x8095},  // 951: answer to 0x8095/8
    {952, 0x8094},  // 952: answer to 0x8095/9, into 0x8094
    {1983, 0xFFFF},  // 953: farewell of 0x8095
    {954, 1058},  // 954: answer to 0x8096/0, then 1058
    {955, 1058},  // 955: answer to 0x8096/1, then 1058
    {956, 1058},  // 956: answer to 0x8096/2, then 1058
    {957, 1058},  // 957: answer to 0x8096/3, then 1058
    {958, 0x8096},  // 958: answer to 0x8096/4
    {959, 0x8096},  // 959: answer to 0x8096/5
    {960, 0x8096},  // 960: answer to 0x8096/6
    {961, 0x8096},  // 961: answer to 0x8096/7
    {1989, 0xFFFF},  // 962: farewell of 0x8096
    {963, 1095},  // 963: answer to 0x8097/0, then 1095
    {964, 1095},  // 964: answer to 0x8097/1, then 1095
    {965, 1095},  // 965: answer to 0x8097/2, then 1095
    {966, 0x8097},  // 966: answer to 0x8097/3
    {967, 0x8097},  // 967: answer to 0x8097/4
    {968, 0x8097},  // 968: answer to 0x8097/5
    {969, 0x8094},  // 969: answer to 0x8097/6, back to 0x8094
    {970, 1071},  // 970: answer to 0x8098/0, then 1071
    {971, 0x808F},  // 971: opens 0x808f (hub_outskirts)
    {972, 0x8090},  // 972: opens 0x8090 (hub_outskirts)
    {973, 0x8091},  // 973: opens 0x8091 (hub_outskirts)
    {974, 1071},  // 974: answer to 0x8098/1, then 1071
    {975, 1071},  // 975: answer to 0x8098/2, then 1071
    {976, 0x8098},  // 976: answer to 0x8098/3
    {977, 0x8098},  // 977: answer to 0x8098/4
    {978, 0x8098},  // 978: answer to 0x8098/5
    {979, 0x8099},  // 979: answer to 0x8098/6, into 0x8099
    {980, 0x8094},  // 980: answer to 0x8098/7, back to 0x8094
    {981, 0x8099},  // 981: answer to 0x8099/0
    {982, 0x8099},  // 982: answer to 0x8099/1
    {983, 0x8099},  // 983: answer to 0x8099/2
    {984, 0x8098},  // 984: answer to 0x8099/3, back to 0x8098
    {1971, 0xFFFF},  // 985: farewell of 0x809a
    {986, 0x809A},  // 986: answer to 0x809a/1
    {987, 0x809A},  // 987: answer to 0x809a/2
    {1977, 0xFFFF},  // 988: farewell of 0x809b
    {989, 0x809B},  // 989: answer to 0x809b/1
    {990, 0x809B},  // 990: answer to 0x809b/2
    {991, 0x8092},  // 991: opens 0x8092 (hub_outskirts)
    {1983, 0xFFFF},  // 992: farewell of 0x809c
    {993, 0x809C},  // 993: answer to 0x809c/1
    {994, 0x809C},  // 994: answer to 0x809c/2
    {1989, 0xFFFF},  // 995: farewell of 0x809d
    {996, 0x809D},  // 996: answer to 0x809d/1
    {997, 0x809D},  // 997: answer to 0x809d/2
    {998, 0x809E},  // 998: answer to 0x809e/0
    {999, 0x809E},  // 999: answer to 0x809e/1
    {1000, 0x809E},  // 1000: answer to 0x809e/2
    {1001, 0x8093},  // 1001: opens 0x8093 (hub_outskirts)
    {1002, 0x808F},  // 1002: opens 0x808f (hub_outskirts)
    {1003, 0x809E},  // 1003: answer to 0x809e/3
    {1004, 0x809F},  // 1004: answer to 0x809e/4, into 0x809f
    {1971, 0xFFFF},  // 1005: farewell of 0x809e
    {1006, 0x8095},  // 1006: opens 0x8095 (ship_hub)
    {1007, 0x8096},  // 1007: opens 0x8096 (ship_hub)
    {1008, 0x8095},  // 1008: opens 0x8095 (ship_hub)
    {1009, 1044},  // 1009: answer to 0x809f/0, then 1044
    {1010, 1044},  // 1010: answer to 0x809f/1, then 1044
    {1011, 1044},  // 1011: answer to 0x809f/2, then 1044
    {1012, 1044},  // 1012: answer to 0x809f/3, then 1044
    {1013, 0x809F},  // 1013: answer to 0x809f/4
    {1014, 0x809F},  // 1014: answer to 0x809f/5
    {1015, 0x809F},  // 1015: answer to 0x809f/6
    {1016, 0x809F},  // 1016: answer to 0x809f/7
    {1017, 0x809F},  // 1017: answer to 0x809f/8
    {1018, 0x809F},  // 1018: answer to 0x809f/9
    {1019, 0x809F},  // 1019: answer to 0x809f/10
    {1977, 0xFFFF},  // 1020: farewell of 0x809f
    {1021, 0x8034},  // 1021: opens 0x8034 (back_alley)
    {1022, 0x8035},  // 1022: opens 0x8035 (back_alley)
    {1023, 0x8036},  // 1023: opens 0x8036 (back_alley)
    {1024, 0x8037},  // 1024: opens 0x8037 (back_alley)
    {1025, 0x8038},  // 1025: opens 0x8038 (back_alley)
    {1026, 0x8064},  // 1026: opens 0x8064 (shell_cove)
    {1027, 0x8065},  // 1027: opens 0x8065 (shell_cove)
    {1028, 0x8078},  // 1028: opens 0x8078 (refugee_camp)
    {1029, 0x807A},  // 1029: opens 0x807a (refugee_camp)
    {1030, 0x8084},  // 1030: opens 0x8084 (bottle_rack)
    {1031, 0x8085},  // 1031: opens 0x8085 (bottle_rack)
    {1032, 0x8086},  // 1032: opens 0x8086 (bottle_rack)
    {1033, 0x8087},  // 1033: opens 0x8087 (refugee_camp)
    {1034, 0x808A},  // 1034: opens 0x808a (rune_stone)
    {1035, 0x808B},  // 1035: opens 0x808b (rune_stone)
    {1036, 0x808E},  // 1036: opens 0x808e (rune_stone)
    {1037, 0x809D},  // 1037: opens 0x809d (gem_vault)
    {1038, 0x809E},  // 1038: opens 0x809e (gem_vault)
    {1039, 0x809F},  // 1039: opens 0x809f (gem_vault)
    {1040, 0x8049},  // 1040: second line of answers in 0x8049
    {1041, 0x806D},  // 1041: second line of answers in 0x806d
    {1042, 0x808B},  // 1042: second line of answers in 0x808b
    {1043, 0x8059},  // 1043: second line of answers in 0x8059
    {1044, 0x809F},  // 1044: second line of answers in 0x809f
    {1045, 0x804E},  // 1045: second line of answers in 0x804e
    {1046, 0x8095},  // 1046: second line of answers in 0x8095
    {1047, 0x8054},  // 1047: second line of answers in 0x8054
    {1048, 0x8069},  // 1048: second line of answers in 0x8069
    {1049, 0x8071},  // 1049: second line of answers in 0x8071
    {1050, 0x8082},  // 1050: second line of answers in 0x8082
    {1051, 0x8094},  // 1051: second line of answers in 0x8094
    {1052, 0x8012},  // 1052: second line of answers in 0x8012
    {1053, 0x8035},  // 1053: second line of answers in 0x8035
    {1054, 0x8040},  // 1054: second line of answers in 0x8040
    {1055, 0x8057},  // 1055: second line of answers in 0x8057
    {1056, 0x806A},  // 1056: second line of answers in 0x806a
    {1057, 0x807B},  // 1057: second line of answers in 0x807b
    {1058, 0x8096},  // 1058: second line of answers in 0x8096
    {1059, 0x8003},  // 1059: second line of answers in 0x8003
    {1060, 0x8010},  // 1060: second line of answers in 0x8010
    {1061, 0x801C},  // 1061: second line of answers in 0x801c
    {1062, 0x802C},  // 1062: second line of answers in 0x802c
    {1063, 0x8058},  // 1063: second line of answers in 0x8058
    {1064, 0x805A},  // 1064: second line of answers in 0x805a
    {1065, 0x8060},  // 1065: second line of answers in 0x8060
    {1066, 0x8063},  // 1066: second line of answers in 0x8063
    {1067, 0x8068},  // 1067: second line of answers in 0x8068
    {1068, 0x806F},  // 1068: second line of answers in 0x806f
    {1069, 0x8070},  // 1069: second line of answers in 0x8070
    {1070, 0x8080},  // 1070: second line of answers in 0x8080
    {1071, 0x8098},  // 1071: second line of answers in 0x8098
    {1072, 0x8006},  // 1072: second line of answers in 0x8006
    {1073, 0x800D},  // 1073: second line of answers in 0x800d
    {1074, 0x8011},  // 1074: second line of answers in 0x8011
    {1075, 0x8015},  // 1075: second line of answers in 0x8015
    {1076, 0x8019},  // 1076: second line of answers in 0x8019
    {1077, 0x8021},  // 1077: second line of answers in 0x8021
    {1078, 0x8026},  // 1078: second line of answers in 0x8026
    {1079, 0x8037},  // 1079: second line of answers in 0x8037
    {1080, 0x8046},  // 1080: second line of answers in 0x8046
    {1081, 0x804C},  // 1081: second line of answers in 0x804c
    {1082, 0x804D},  // 1082: second line of answers in 0x804d
    {1083, 0x8061},  // 1083: second line of answers in 0x8061
    {1084, 0x8096},  // 1084: opens 0x8096 (ship_hub)
    {1085, 0x8066},  // 1085: second line of answers in 0x8066
    {1086, 0x806B},  // 1086: second line of answers in 0x806b
    {1087, 0x8095},  // 1087: opens 0x8095 (ship_hub)
    {1088, 0x806C},  // 1088: second line of answers in 0x806c
    {1089, 0x8073},  // 1089: second line of answers in 0x8073
    {1090, 0x8096},  // 1090: opens 0x8096 (ship_hub)
    {1091, 0x8074},  // 1091: second line of answers in 0x8074
    {1092, 0x807F},  // 1092: second line of answers in 0x807f
    {1093, 0x8087},  // 1093: second line of answers in 0x8087
    {1094, 0x8091},  // 1094: second line of answers in 0x8091
    {1095, 0x8097},  // 1095: second line of answers in 0x8097
    {1096, 0x8004},  // 1096: second line of answers in 0x8004
    {1097, 0x8005},  // 1097: second line of answers in 0x8005
    {1098, 0x800C},  // 1098: second line of answers in 0x800c
    {1099, 0x800F},  // 1099: second line of answers in 0x800f
    {1100, 0x8013},  // 1100: second line of answers in 0x8013
    {1101, 0x8014},  // 1101: second line of answers in 0x8014
    {1102, 0x801A},  // 1102: second line of answers in 0x801a
    {1103, 0x809D},  // 1103: opens 0x809d (gem_vault)
    {1104, 0x801B},  // 1104: second line of answers in 0x801b
    {1105, 0xFFFF},  // 1105: a line on its own
    {1106, 0xFFFF},  // 1106: a line on its own
    {1107, 0xFFFF},  // 1107: a line on its own
    {1108, 0xFFFF},  // 1108: a line on its own
    {1109, 0xFFFF},  // 1109: a line on its own
    {1110, 0xFFFF},  // 1110: a line on its own
    {1111, 0xFFFF},  // 1111: a line on its own
    {1112, 0xFFFF},  // 1112: a line on its own
    {1113, 0xFFFF},  // 1113: a line on its own
    {1114, 0xFFFF},  // 1114: a line on its own
    {1115, 0x809E},  // 1115: opens 0x809e (gem_vault)
    {1116, 0xFFFF},  // 1116: a line on its own
    {1117, 0xFFFF},  // 1117: a line on its own
    {1118, 0xFFFF},  // 1118: a line on its own
    {1119, 0xFFFF},  // 1119: a line on its own
    {1120, 0xFFFF},  // 1120: a line on its own
    {1121, 0xFFFF},  // 1121: a line on its own
    {1122, 0xFFFF},  // 1122: a line on its own
    {1123, 0xFFFF},  // 1123: a line on its own
    {1124, 0xFFFF},  // 1124: a line on its own
    {1125, 0xFFFF},  // 1125: a line on its own
    {1126, 0xFFFF},  // 1126: a line on its own
    {1127, 0xFFFF},  // 1127: a line on its own
    {1128, 0xFFFF},  // 1128: a line on its own
    {1129, 0xFFFF},  // 1129: a line on its own
    {1130, 0xFFFF},  // 1130: a line on its own
    {1131, 0xFFFF},  // 1131: a line on its own
    {1132, 0x809A},  // 1132: opens 0x809a (gem_vault)
    {1133, 0x809B},  // 1133: opens 0x809b (gem_vault)
    {1134, 0xFFFF},  // 1134: a line on its own
    {1135, 0xFFFF},  // 1135: a line on its own
    {1136, 0xFFFF},  // 1136: a line on its own
    {1137, 0xFFFF},  // 1137: a line on its own
    {1138, 0xFFFF},  // 1138: a line on its own
    {1139, 0xFFFF},  // 1139: a line on its own
    {1140, 0xFFFF},  // 1140: a line on its own
    {1141, 0xFFFF},  // 1141: a line on its own
    {1142, 0xFFFF},  // 1142: a line on its own
    {1143, 0xFFFF},  // 1143: a line on its own
    {1144, 0xFFFF},  // 1144: a line on its own
    {1145, 0xFFFF},  // 1145: a line on its own
    {1146, 0x809C},  // 1146: opens 0x809c (gem_vault)
};

// {text, next}, menu by menu.
constexpr conv_option conv_options[CONV_OPTION_COUNT] = {
    // 0x8000 (pipe_works, callback 1)
    {1993, 2},  // 0x8000/0 farewell
    {1147, 3},  // 0x8000/1
    // 0x8001 (pipe_works, callback 2)
    {1148, 4},  // 0x8001/0
    {1149, 5},  // 0x8001/1
    {1150, 6},  // 0x8001/2
    {1993, 7},  // 0x8001/3 farewell
    // 0x8002 (pipe_works, callback 3)
    {1151, 8},  // 0x8002/0
    {1152, 9},  // 0x8002/1
    {1153, 10},  // 0x8002/2
    {1154, 11},  // 0x8002/3
    {2006, 12},  // 0x8002/4 back to 0x8003
    // 0x8003 (pipe_works, callback 4)
    {1155, 13},  // 0x8003/0
    {1156, 14},  // 0x8003/1 into 0x8006
    {1157, 15},  // 0x8003/2 into 0x8004
    {1158, 16},  // 0x8003/3
    {1159, 17},  // 0x8003/4 into 0x8002
    {1160, 18},  // 0x8003/5
    {1161, 19},  // 0x8003/6
    {2005, 20},  // 0x8003/7 farewell
    // 0x8004 (pipe_works, callback 5)
    {1162, 21},  // 0x8004/0
    {1163, 22},  // 0x8004/1
    {1164, 23},  // 0x8004/2
    {1165, 24},  // 0x8004/3
    {1166, 25},  // 0x8004/4 into 0x8005
    {2000, 27},  // 0x8004/5 back to 0x8003
    // 0x8005 (pipe_works, callback 6)
    {1167, 28},  // 0x8005/0
    {1168, 29},  // 0x8005/1
    {1169, 30},  // 0x8005/2
    {1170, 31},  // 0x8005/3
    {1171, 32},  // 0x8005/4
    {2006, 33},  // 0x8005/5 back to 0x8004
    // 0x8006 (pipe_works, callback 7)
    {1172, 34},  // 0x8006/0
    {1173, 35},  // 0x8006/1
    {1174, 36},  // 0x8006/2
    {1175, 40},  // 0x8006/3
    {1176, 41},  // 0x8006/4
    {1177, 42},  // 0x8006/5
    {1994, 43},  // 0x8006/6 back to 0x8003
    // 0x8007 (pipe_works, no callback)
    {2011, 0xFFFF},  // 0x8007/0 farewell
    {1178, 44},  // 0x8007/1
    {1179, 45},  // 0x8007/2
    // 0x8008 (pipe_works, callback 8)
    {1180, 46},  // 0x8008/0
    {1181, 47},  // 0x8008/1
    {1182, 49},  // 0x8008/2
    {1183, 50},  // 0x8008/3
    {1993, 51},  // 0x8008/4 farewell
    // 0x8009 (pipe_works, callback 9)
    {1184, 52},  // 0x8009/0
    {1185, 53},  // 0x8009/1
    {1186, 54},  // 0x8009/2
    {1993, 55},  // 0x8009/3 farewell
    // 0x800A (pipe_works, callback 10)
    {1187, 56},  // 0x800a/0
    {1188, 57},  // 0x800a/1
    {1189, 58},  // 0x800a/2
    {1190, 59},  // 0x800a/3
    {2005, 60},  // 0x800a/4 farewell
    // 0x800B (pipe_works, callback 11)
    {1191, 61},  // 0x800b/0
    {1192, 62},  // 0x800b/1
    {1193, 63},  // 0x800b/2
    {2005, 64},  // 0x800b/3 farewell
    // 0x800C (pipe_works, callback 12)
    {1194, 65},  // 0x800c/0
    {1195, 66},  // 0x800c/1
    {1196, 67},  // 0x800c/2
    {1197, 68},  // 0x800c/3
    {1198, 69},  // 0x800c/4 into 0x800d
    {1999, 70},  // 0x800c/5 farewell
    // 0x800D (pipe_works, callback 13)
    {1199, 71},  // 0x800d/0
    {1200, 74},  // 0x800d/1
    {1201, 75},  // 0x800d/2
    {1202, 76},  // 0x800d/3
    {1203, 77},  // 0x800d/4
    {1204, 78},  // 0x800d/5 into 0x800e
    {2012, 81},  // 0x800d/6 back to 0x800c
    // 0x800E (pipe_works, callback 14)
    {1205, 82},  // 0x800e/0
    {1206, 83},  // 0x800e/1
    {1207, 84},  // 0x800e/2
    {2000, 85},  // 0x800e/3 back to 0x800d
    {2006, 86},  // 0x800e/4 back to 0x800d
    // 0x800F (pipe_works, callback 15)
    {1208, 87},  // 0x800f/0
    {1209, 88},  // 0x800f/1
    {1210, 89},  // 0x800f/2
    {1211, 90},  // 0x800f/3
    {1212, 91},  // 0x800f/4
    {1993, 92},  // 0x800f/5 farewell
    // 0x8010 (pipe_works, callback 16)
    {1213, 93},  // 0x8010/0
    {1214, 94},  // 0x8010/1
    {1215, 96},  // 0x8010/2
    {1216, 97},  // 0x8010/3
    {1217, 98},  // 0x8010/4
    {1218, 99},  // 0x8010/5 into 0x8012
    {1219, 100},  // 0x8010/6
    {2011, 101},  // 0x8010/7 farewell
    // 0x8011 (pipe_works, callback 17)
    {1220, 102},  // 0x8011/0
    {1221, 103},  // 0x8011/1
    {1222, 104},  // 0x8011/2
    {1223, 105},  // 0x8011/3
    {1224, 106},  // 0x8011/4
    {1225, 107},  // 0x8011/5
    {2011, 108},  // 0x8011/6 farewell
    // 0x8012 (pipe_works, callback 18)
    {1226, 113},  // 0x8012/0
    {1227, 114},  // 0x8012/1
    {1228, 115},  // 0x8012/2
    {1229, 116},  // 0x8012/3 into 0x8013
    {1230, 117},  // 0x8012/4
    {1231, 118},  // 0x8012/5
    {1232, 119},  // 0x8012/6
    {2000, 120},  // 0x8012/7 back to 0x8010
    {2006, 121},  // 0x8012/8 back to 0x8010
    // 0x8013 (pipe_works, callback 19)
    {1233, 122},  // 0x8013/0
    {1234, 123},  // 0x8013/1
    {1235, 124},  // 0x8013/2
    {1236, 125},  // 0x8013/3
    {2012, 127},  // 0x8013/4 back to 0x8012
    {1994, 131},  // 0x8013/5 back to 0x8012
    // 0x8014 (pipe_works, callback 20)
    {1237, 132},  // 0x8014/0
    {1238, 133},  // 0x8014/1 into 0x8015
    {1239, 134},  // 0x8014/2
    {1240, 135},  // 0x8014/3
    {1241, 136},  // 0x8014/4
    {1999, 137},  // 0x8014/5 farewell
    // 0x8015 (pipe_works, callback 21)
    {1242, 138},  // 0x8015/0
    {1243, 139},  // 0x8015/1
    {1244, 140},  // 0x8015/2
    {1245, 141},  // 0x8015/3
    {1246, 142},  // 0x8015/4
    {1247, 143},  // 0x8015/5
    {2012, 144},  // 0x8015/6 back to 0x8014
    // 0x8016 (gem_vault, callback 22)
    {1248, 145},  // 0x8016/0
    {1249, 146},  // 0x8016/1
    {1250, 147},  // 0x8016/2
    {1251, 150},  // 0x8016/3
    {2005, 151},  // 0x8016/4 farewell
    // 0x8017 (gem_vault, callback 23)
    {2011, 152},  // 0x8017/0 farewell
    {1252, 153},  // 0x8017/1
    {1253, 154},  // 0x8017/2
    // 0x8018 (gem_vault, callback 24)
    {1254, 155},  // 0x8018/0
    {1999, 157},  // 0x8018/1 farewell
    {1255, 158},  // 0x8018/2
    // 0x8019 (gem_vault, callback 25)
    {1256, 159},  // 0x8019/0
    {1257, 160},  // 0x8019/1
    {1258, 161},  // 0x8019/2
    {1259, 162},  // 0x8019/3
    {1260, 163},  // 0x8019/4
    {1261, 164},  // 0x8019/5
    {2011, 165},  // 0x8019/6 farewell
    // 0x801A (gem_vault, callback 26)
    {1262, 166},  // 0x801a/0
    {1263, 167},  // 0x801a/1
    {1264, 168},  // 0x801a/2
    {1265, 169},  // 0x801a/3
    {1266, 170},  // 0x801a/4
    {2011, 171},  // 0x801a/5 farewell
    // 0x801B (gem_vault, callback 27)
    {1267, 172},  // 0x801b/0
    {1268, 173},  // 0x801b/1
    {1269, 174},  // 0x801b/2
    {1270, 175},  // 0x801b/3
    {1271, 178},  // 0x801b/4
    {1993, 179},  // 0x801b/5 farewell
    // 0x801C (gem_vault, callback 28)
    {1272, 180},  // 0x801c/0
    {1273, 181},  // 0x801c/1
    {1274, 185},  // 0x801c/2
    {1275, 186},  // 0x801c/3
    {1276, 187},  // 0x801c/4
    {1277, 188},  // 0x801c/5
    {1278, 189},  // 0x801c/6
    {2011, 190},  // 0x801c/7 farewell
    // 0x801D (gem_vault, no callback)
    {1999, 0xFFFF},  // 0x801d/0 farewell
    {1279, 191},  // 0x801d/1
    {1280, 192},  // 0x801d/2
    // 0x801E (gem_vault, no callback)
    {2005, 0xFFFF},  // 0x801e/0 farewell
    {1281, 193},  // 0x801e/1
    {1282, 194},  // 0x801e/2
    // 0x801F (gem_vault, no callback)
    {1283, 196},  // 0x801f/0
    {1993, 0xFFFF},  // 0x801f/1 farewell
    {1284, 197},  // 0x801f/2
    {1285, 198},  // 0x801f/3
    // 0x8020 (gem_vault, no callback)
    {1993, 0xFFFF},  // 0x8020/0 farewell
    {1286, 199},  // 0x8020/1
    {1287, 200},  // 0x8020/2
    // 0x8021 (back_alley, callback 29)
    {1288, 201},  // 0x8021/0
    {1289, 202},  // 0x8021/1
    {1290, 203},  // 0x8021/2
    {1291, 204},  // 0x8021/3
    {1292, 205},  // 0x8021/4
    {1293, 206},  // 0x8021/5
    {2011, 207},  // 0x8021/6 farewell
    // 0x8022 (back_alley, no callback)
    {2005, 0xFFFF},  // 0x8022/0 farewell
    {1294, 208},  // 0x8022/1
    {1295, 209},  // 0x8022/2
    // 0x8023 (back_alley, callback 30)
    {1296, 212},  // 0x8023/0
    {1297, 213},  // 0x8023/1
    {1298, 214},  // 0x8023/2
    {1299, 215},  // 0x8023/3
    {1300, 216},  // 0x8023/4
    {1993, 217},  // 0x8023/5 farewell
    // 0x8024 (back_alley, callback 31)
    {1301, 218},  // 0x8024/0
    {1302, 223},  // 0x8024/1
    {1303, 224},  // 0x8024/2
    {1304, 225},  // 0x8024/3
    {1305, 226},  // 0x8024/4
    {1999, 227},  // 0x8024/5 farewell
    // 0x8025 (back_alley, callback 32)
    {1306, 228},  // 0x8025/0
    {1307, 229},  // 0x8025/1
    {1308, 233},  // 0x8025/2
    {1993, 234},  // 0x8025/3 farewell
    {1309, 235},  // 0x8025/4
    // 0x8026 (back_alley, callback 33)
    {1310, 236},  // 0x8026/0
    {1311, 237},  // 0x8026/1
    {1312, 238},  // 0x8026/2
    {1999, 239},  // 0x8026/3 farewell
    {1313, 240},  // 0x8026/4
    {1314, 241},  // 0x8026/5
    {1315, 242},  // 0x8026/6
    // 0x8027 (back_alley, no callback)
    {2011, 243},  // 0x8027/0 farewell
    {1316, 244},  // 0x8027/1
    {1317, 245},  // 0x8027/2
    // 0x8028 (back_alley, no callback)
    {1993, 246},  // 0x8028/0 farewell
    {1318, 247},  // 0x8028/1
    {1319, 248},  // 0x8028/2
    // 0x8029 (back_alley, callback 34)
    {1320, 249},  // 0x8029/0
    {1321, 250},  // 0x8029/1
    {2011, 251},  // 0x8029/2 farewell
    {1322, 252},  // 0x8029/3
    {1323, 253},  // 0x8029/4
    // 0x802A (back_alley, callback 35)
    {1324, 254},  // 0x802a/0
    {2011, 255},  // 0x802a/1 farewell
    {1325, 256},  // 0x802a/2
    {1326, 257},  // 0x802a/3
    {1327, 258},  // 0x802a/4
    // 0x802B (back_alley, callback 36)
    {1328, 260},  // 0x802b/0
    {1329, 261},  // 0x802b/1
    {1330, 262},  // 0x802b/2
    {2005, 263},  // 0x802b/3 farewell
    {1331, 264},  // 0x802b/4
    {1332, 265},  // 0x802b/5
    // 0x802C (back_alley, callback 37)
    {1333, 266},  // 0x802c/0
    {1334, 267},  // 0x802c/1
    {1335, 268},  // 0x802c/2
    {1336, 269},  // 0x802c/3
    {1337, 270},  // 0x802c/4
    {1338, 271},  // 0x802c/5
    {1339, 272},  // 0x802c/6
    {2011, 273},  // 0x802c/7 farewell
    // 0x802D (back_alley, no callback)
    {1999, 274},  // 0x802d/0 farewell
    {1340, 275},  // 0x802d/1
    {1341, 276},  // 0x802d/2
    // 0x802E (back_alley, callback 38)
    {1342, 277},  // 0x802e/0
    {1343, 278},  // 0x802e/1
    {1993, 279},  // 0x802e/2 farewell
    {1344, 280},  // 0x802e/3
    // 0x802F (back_alley, callback 39)
    {1345, 281},  // 0x802f/0
    {1346, 282},  // 0x802f/1
    {1347, 283},  // 0x802f/2
    {1348, 284},  // 0x802f/3
    {1349, 285},  // 0x802f/4
    {1993, 286},  // 0x802f/5 farewell
    // 0x8030 (back_alley, callback 40)
    {1350, 290},  // 0x8030/0
    {1351, 291},  // 0x8030/1
    {1352, 292},  // 0x8030/2
    {2011, 293},  // 0x8030/3 farewell
    {1353, 294},  // 0x8030/4
    // 0x8031 (back_alley, callback 41)
    {1354, 295},  // 0x8031/0
    {1355, 296},  // 0x8031/1
    {2011, 297},  // 0x8031/2 farewell
    {1356, 298},  // 0x8031/3
    // 0x8032 (back_alley, callback 42)
    {1357, 299},  // 0x8032/0
    {1358, 300},  // 0x8032/1
    {1359, 301},  // 0x8032/2
    {1360, 302},  // 0x8032/3
    {1361, 303},  // 0x8032/4
    {2011, 305},  // 0x8032/5 farewell
    // 0x8033 (back_alley, callback 43)
    {1362, 306},  // 0x8033/0
    {1363, 307},  // 0x8033/1
    {1364, 308},  // 0x8033/2
    {1365, 309},  // 0x8033/3
    {2011, 310},  // 0x8033/4 farewell
    // 0x8034 (back_alley, no callback)
    {1993, 311},  // 0x8034/0 farewell
    {1366, 312},  // 0x8034/1
    {1367, 313},  // 0x8034/2
    // 0x8035 (back_alley, callback 44)
    {1368, 314},  // 0x8035/0
    {1369, 316},  // 0x8035/1
    {1370, 317},  // 0x8035/2
    {1371, 318},  // 0x8035/3
    {1372, 319},  // 0x8035/4
    {1373, 320},  // 0x8035/5
    {1374, 321},  // 0x8035/6
    {1375, 322},  // 0x8035/7
    {1999, 323},  // 0x8035/8 farewell
    // 0x8036 (back_alley, callback 45)
    {2005, 324},  // 0x8036/0 farewell
    {1376, 325},  // 0x8036/1
    {1377, 326},  // 0x8036/2
    // 0x8037 (back_alley, callback 46)
    {1378, 330},  // 0x8037/0
    {1379, 328},  // 0x8037/1
    {1380, 329},  // 0x8037/2
    {1381, 327},  // 0x8037/3
    {1382, 331},  // 0x8037/4
    {1383, 333},  // 0x8037/5
    {1999, 334},  // 0x8037/6 farewell
    // 0x8038 (back_alley, callback 47)
    {1384, 335},  // 0x8038/0
    {1385, 336},  // 0x8038/1
    {1386, 337},  // 0x8038/2
    {2011, 338},  // 0x8038/3 farewell
    // 0x8039 (rope_swing, callback 48)
    {1999, 340},  // 0x8039/0 farewell
    {1387, 341},  // 0x8039/1
    {1388, 342},  // 0x8039/2
    // 0x803A (rope_swing, callback 49)
    {2005, 345},  // 0x803a/0 farewell
    {1389, 346},  // 0x803a/1
    {1390, 347},  // 0x803a/2
    // 0x803B (rope_swing, callback 50)
    {2011, 348},  // 0x803b/0 farewell
    {1391, 349},  // 0x803b/1
    {1392, 350},  // 0x803b/2
    // 0x803C (rope_swing, callback 51)
    {1393, 351},  // 0x803c/0
    {1394, 352},  // 0x803c/1
    {1395, 354},  // 0x803c/2
    {1396, 355},  // 0x803c/3
    {1993, 356},  // 0x803c/4 farewell
    // 0x803D (rope_swing, callback 52)
    {1397, 357},  // 0x803d/0
    {1398, 358},  // 0x803d/1
    {1399, 359},  // 0x803d/2
    {1400, 360},  // 0x803d/3
    {1999, 361},  // 0x803d/4 farewell
    // 0x803E (rope_swing, callback 53)
    {1401, 362},  // 0x803e/0
    {1402, 363},  // 0x803e/1
    {1403, 364},  // 0x803e/2
    {1404, 365},  // 0x803e/3
    {2005, 366},  // 0x803e/4 farewell
    // 0x803F (rope_swing, callback 54)
    {2011, 367},  // 0x803f/0 farewell
    {1405, 368},  // 0x803f/1
    {1406, 369},  // 0x803f/2
    // 0x8040 (rope_swing, callback 55)
    {1407, 370},  // 0x8040/0 into 0x8044
    {1408, 371},  // 0x8040/1 into 0x8044
    {1409, 372},  // 0x8040/2
    {1410, 373},  // 0x8040/3
    {1411, 374},  // 0x8040/4
    {1412, 375},  // 0x8040/5
    {1413, 376},  // 0x8040/6
    {1414, 377},  // 0x8040/7
    {1993, 378},  // 0x8040/8 farewell
    // 0x8041 (rope_swing, no callback)
    {1999, 379},  // 0x8041/0 farewell
    {1415, 380},  // 0x8041/1
    {1416, 381},  // 0x8041/2
    // 0x8042 (rope_swing, callback 56)
    {1417, 382},  // 0x8042/0
    {1418, 383},  // 0x8042/1
    {1419, 384},  // 0x8042/2
    {1999, 385},  // 0x8042/3 farewell
    // 0x8043 (rope_swing, callback 57)
    {1420, 386},  // 0x8043/0
    {1421, 389},  // 0x8043/1
    {1999, 390},  // 0x8043/2 farewell
    // 0x8044 (rope_swing, callback 58)
    {1422, 391},  // 0x8044/0
    {1423, 392},  // 0x8044/1
    {1424, 393},  // 0x8044/2
    {2012, 394},  // 0x8044/3 back to 0x8040
    // 0x8045 (rope_swing, no callback)
    {1999, 396},  // 0x8045/0 farewell
    {1425, 397},  // 0x8045/1
    {1426, 398},  // 0x8045/2
    // 0x8046 (rope_swing, callback 59)
    {1427, 399},  // 0x8046/0
    {1428, 400},  // 0x8046/1
    {1429, 401},  // 0x8046/2
    {1430, 402},  // 0x8046/3
    {1431, 403},  // 0x8046/4
    {1432, 404},  // 0x8046/5
    {1994, 405},  // 0x8046/6 back to 0x8049
    // 0x8047 (rope_swing, callback 60)
    {1433, 406},  // 0x8047/0
    {1434, 407},  // 0x8047/1
    {1435, 408},  // 0x8047/2
    {1436, 409},  // 0x8047/3
    {2011, 410},  // 0x8047/4 farewell
    // 0x8048 (rope_swing, no callback)
    {1993, 411},  // 0x8048/0 farewell
    {1437, 412},  // 0x8048/1
    {1438, 413},  // 0x8048/2
    // 0x8049 (rope_swing, callback 61)
    {1439, 414},  // 0x8049/0
    {1440, 415},  // 0x8049/1
    {1441, 416},  // 0x8049/2 into 0x8046
    {1442, 417},  // 0x8049/3
    {1443, 423},  // 0x8049/4
    {1444, 426},  // 0x8049/5 into 0x8046
    {1445, 429},  // 0x8049/6
    {1446, 432},  // 0x8049/7
    {1447, 433},  // 0x8049/8
    {1448, 434},  // 0x8049/9
    {1449, 435},  // 0x8049/10
    {1450, 436},  // 0x8049/11
    {1451, 437},  // 0x8049/12
    {1452, 438},  // 0x8049/13
    {1453, 439},  // 0x8049/14
    {1454, 440},  // 0x8049/15
    {1455, 441},  // 0x8049/16
    {1456, 442},  // 0x8049/17
    {1457, 443},  // 0x8049/18
    {1458, 444},  // 0x8049/19
    {1459, 445},  // 0x8049/20
    {1460, 446},  // 0x8049/21
    {1461, 447},  // 0x8049/22
    {1993, 448},  // 0x8049/23 farewell
    // 0x804A (rope_swing, callback 62)
    {1462, 449},  // 0x804a/0
    {1463, 452},  // 0x804a/1
    {1993, 453},  // 0x804a/2 farewell
    // 0x804B (rope_swing, no callback)
    {2011, 454},  // 0x804b/0 farewell
    {1464, 455},  // 0x804b/1
    {1465, 456},  // 0x804b/2
    // 0x804C (rope_swing, callback 63)
    {1466, 457},  // 0x804c/0
    {1467, 458},  // 0x804c/1
    {1468, 460},  // 0x804c/2
    {1469, 461},  // 0x804c/3
    {1470, 463},  // 0x804c/4
    {1471, 464},  // 0x804c/5
    {2006, 465},  // 0x804c/6 back to 0x8049
    // 0x804D (rope_swing, callback 64)
    {1472, 466},  // 0x804d/0
    {1473, 467},  // 0x804d/1
    {1474, 468},  // 0x804d/2
    {1475, 469},  // 0x804d/3
    {1476, 470},  // 0x804d/4
    {1477, 471},  // 0x804d/5
    {2011, 472},  // 0x804d/6 farewell
    // 0x804E (swing_crossing, callback 65)
    {1478, 473},  // 0x804e/0 into 0x804f
    {1479, 474},  // 0x804e/1 into 0x804f
    {1480, 475},  // 0x804e/2
    {1481, 476},  // 0x804e/3
    {1482, 477},  // 0x804e/4
    {1483, 478},  // 0x804e/5 into 0x8050
    {1484, 479},  // 0x804e/6 into 0x8051
    {1485, 480},  // 0x804e/7 into 0x8054
    {1486, 481},  // 0x804e/8
    {1487, 482},  // 0x804e/9
    {1993, 483},  // 0x804e/10 farewell
    // 0x804F (swing_crossing, callback 66)
    {1488, 484},  // 0x804f/0
    {1489, 485},  // 0x804f/1
    {1490, 486},  // 0x804f/2
    {1491, 487},  // 0x804f/3
    {1492, 488},  // 0x804f/4
    {1994, 489},  // 0x804f/5 back to 0x804e
    // 0x8050 (swing_crossing, callback 67)
    {1493, 490},  // 0x8050/0
    {1494, 491},  // 0x8050/1
    {1495, 492},  // 0x8050/2
    {1496, 493},  // 0x8050/3
    {1994, 494},  // 0x8050/4 back to 0x804e
    // 0x8051 (swing_crossing, callback 68)
    {1497, 495},  // 0x8051/0
    {1498, 496},  // 0x8051/1
    {1499, 497},  // 0x8051/2
    {1500, 498},  // 0x8051/3
    {1501, 499},  // 0x8051/4
    {2006, 500},  // 0x8051/5 back to 0x804e
    // 0x8052 (swing_crossing, callback 69)
    {2005, 501},  // 0x8052/0 farewell
    {1502, 502},  // 0x8052/1
    {1503, 503},  // 0x8052/2
    // 0x8053 (swing_crossing, callback 70)
    {1504, 504},  // 0x8053/0
    {1505, 505},  // 0x8053/1
    {1506, 506},  // 0x8053/2
    {1507, 507},  // 0x8053/3
    {2011, 508},  // 0x8053/4 farewell
    // 0x8054 (swing_crossing, callback 71)
    {1508, 509},  // 0x8054/0
    {1509, 510},  // 0x8054/1
    {1510, 511},  // 0x8054/2 into 0x8055
    {1511, 512},  // 0x8054/3
    {1512, 513},  // 0x8054/4
    {1513, 514},  // 0x8054/5
    {1514, 515},  // 0x8054/6
    {1515, 516},  // 0x8054/7
    {1516, 517},  // 0x8054/8
    {2000, 518},  // 0x8054/9 back to 0x804e
    // 0x8055 (swing_crossing, callback 72)
    {1517, 521},  // 0x8055/0
    {1518, 522},  // 0x8055/1
    {1519, 523},  // 0x8055/2
    {1520, 524},  // 0x8055/3
    {2000, 525},  // 0x8055/4 back to 0x8054
    // 0x8056 (swing_crossing, no callback)
    {2005, 526},  // 0x8056/0 farewell
    {1521, 527},  // 0x8056/1
    {1522, 528},  // 0x8056/2
    // 0x8057 (swing_crossing, callback 73)
    {1523, 530},  // 0x8057/0
    {1524, 531},  // 0x8057/1
    {1525, 532},  // 0x8057/2
    {1526, 533},  // 0x8057/3
    {1527, 534},  // 0x8057/4
    {1528, 535},  // 0x8057/5
    {1529, 536},  // 0x8057/6
    {1530, 537},  // 0x8057/7
    {2011, 538},  // 0x8057/8 farewell
    // 0x8058 (swing_crossing, callback 74)
    {1531, 539},  // 0x8058/0
    {1532, 542},  // 0x8058/1
    {1533, 543},  // 0x8058/2
    {1534, 544},  // 0x8058/3
    {1535, 545},  // 0x8058/4
    {1536, 546},  // 0x8058/5
    {1537, 547},  // 0x8058/6
    {2011, 548},  // 0x8058/7 farewell
    // 0x8059 (rope_swing, callback 75)
    {1538, 549},  // 0x8059/0
    {1539, 550},  // 0x8059/1
    {1540, 551},  // 0x8059/2
    {1541, 552},  // 0x8059/3
    {1542, 554},  // 0x8059/4
    {1543, 555},  // 0x8059/5
    {1544, 556},  // 0x8059/6
    {1545, 557},  // 0x8059/7
    {1546, 558},  // 0x8059/8
    {1547, 559},  // 0x8059/9
    {1548, 560},  // 0x8059/10
    {1549, 561},  // 0x8059/11
    {1999, 562},  // 0x8059/12 farewell
    // 0x805A (rope_swing, callback 76)
    {1550, 563},  // 0x805a/0
    {1551, 564},  // 0x805a/1
    {1552, 565},  // 0x805a/2
    {1553, 570},  // 0x805a/3
    {1554, 571},  // 0x805a/4
    {1555, 572},  // 0x805a/5
    {1556, 573},  // 0x805a/6
    {1999, 574},  // 0x805a/7 farewell
    // 0x805B (rope_swing, callback 77)
    {1557, 575},  // 0x805b/0
    {1993, 576},  // 0x805b/1 farewell
    // 0x805C (rope_swing, callback 78)
    {1558, 577},  // 0x805c/0
    {1999, 578},  // 0x805c/1 farewell
    {1559, 579},  // 0x805c/2
    // 0x805D (rope_swing, callback 79)
    {1560, 580},  // 0x805d/0
    {1561, 581},  // 0x805d/1
    {1562, 582},  // 0x805d/2
    {1563, 583},  // 0x805d/3
    {1564, 584},  // 0x805d/4
    {2005, 585},  // 0x805d/5 farewell
    // 0x805E (shell_cove, callback 80)
    {1565, 586},  // 0x805e/0
    {1566, 588},  // 0x805e/1
    {1567, 589},  // 0x805e/2
    {1568, 590},  // 0x805e/3
    {1569, 591},  // 0x805e/4
    {2011, 592},  // 0x805e/5 farewell
    // 0x805F (shell_cove, callback 81)
    {2011, 593},  // 0x805f/0 farewell
    {1570, 594},  // 0x805f/1
    {1571, 595},  // 0x805f/2
    // 0x8060 (shell_cove, callback 82)
    {1572, 596},  // 0x8060/0
    {1573, 597},  // 0x8060/1 into 0x8063
    {1574, 598},  // 0x8060/2 into 0x8063
    {1575, 599},  // 0x8060/3 into 0x8062
    {1993, 600},  // 0x8060/4 farewell
    {1576, 601},  // 0x8060/5
    {1577, 602},  // 0x8060/6 into 0x8061
    {1578, 603},  // 0x8060/7 into 0x8061
    // 0x8061 (shell_cove, callback 83)
    {1579, 604},  // 0x8061/0
    {1580, 605},  // 0x8061/1
    {1581, 606},  // 0x8061/2
    {1582, 607},  // 0x8061/3
    {1583, 608},  // 0x8061/4
    {1584, 609},  // 0x8061/5
    {2012, 610},  // 0x8061/6 back to 0x8060
    // 0x8062 (shell_cove, callback 84)
    {1585, 611},  // 0x8062/0
    {1586, 612},  // 0x8062/1
    {1587, 613},  // 0x8062/2
    {1588, 614},  // 0x8062/3
    {1589, 615},  // 0x8062/4
    {2012, 616},  // 0x8062/5 back to 0x8060
    // 0x8063 (shell_cove, callback 85)
    {1590, 617},  // 0x8063/0
    {1591, 618},  // 0x8063/1
    {1592, 619},  // 0x8063/2
    {1593, 620},  // 0x8063/3
    {1594, 621},  // 0x8063/4
    {1595, 622},  // 0x8063/5
    {1596, 623},  // 0x8063/6
    {2006, 624},  // 0x8063/7 back to 0x8060
    // 0x8064 (shell_cove, callback 86)
    {1597, 625},  // 0x8064/0
    {1999, 626},  // 0x8064/1 farewell
    {1598, 627},  // 0x8064/2
    // 0x8065 (shell_cove, no callback)
    {1999, 628},  // 0x8065/0 farewell
    {1599, 629},  // 0x8065/1
    {1600, 630},  // 0x8065/2
    // 0x8066 (pail_well, callback 87)
    {1601, 631},  // 0x8066/0
    {1602, 632},  // 0x8066/1
    {1603, 634},  // 0x8066/2
    {1604, 635},  // 0x8066/3
    {1605, 636},  // 0x8066/4
    {1606, 637},  // 0x8066/5
    {1993, 639},  // 0x8066/6 farewell
    // 0x8067 (song_rooms, callback 88)
    {1607, 641},  // 0x8067/0
    {1608, 642},  // 0x8067/1
    {1609, 643},  // 0x8067/2
    {1610, 644},  // 0x8067/3
    {2011, 645},  // 0x8067/4 farewell
    // 0x8068 (song_rooms, callback 89)
    {1611, 646},  // 0x8068/0
    {1612, 647},  // 0x8068/1
    {1613, 649},  // 0x8068/2
    {1614, 650},  // 0x8068/3
    {1615, 651},  // 0x8068/4
    {1616, 653},  // 0x8068/5
    {1617, 654},  // 0x8068/6
    {2011, 655},  // 0x8068/7 farewell
    // 0x8069 (song_rooms, callback 90)
    {1618, 656},  // 0x8069/0
    {1619, 657},  // 0x8069/1
    {1620, 658},  // 0x8069/2 into 0x806a
    {1621, 659},  // 0x8069/3
    {1622, 662},  // 0x8069/4 into 0x806b
    {1623, 663},  // 0x8069/5
    {1624, 664},  // 0x8069/6
    {1625, 665},  // 0x8069/7
    {1626, 666},  // 0x8069/8 into 0x806c
    {2005, 667},  // 0x8069/9 farewell
    // 0x806A (song_rooms, callback 91)
    {1627, 668},  // 0x806a/0
    {1628, 669},  // 0x806a/1
    {1629, 670},  // 0x806a/2
    {1630, 671},  // 0x806a/3
    {1631, 672},  // 0x806a/4
    {1632, 673},  // 0x806a/5
    {1633, 674},  // 0x806a/6
    {1634, 675},  // 0x806a/7
    {2006, 676},  // 0x806a/8 back to 0x8069
    // 0x806B (song_rooms, callback 92)
    {1635, 677},  // 0x806b/0
    {1636, 678},  // 0x806b/1
    {1637, 679},  // 0x806b/2
    {1638, 680},  // 0x806b/3
    {1639, 681},  // 0x806b/4
    {1640, 682},  // 0x806b/5
    {2000, 683},  // 0x806b/6 back to 0x8069
    // 0x806C (song_rooms, callback 93)
    {1641, 684},  // 0x806c/0
    {1642, 685},  // 0x806c/1
    {1643, 686},  // 0x806c/2
    {1644, 687},  // 0x806c/3
    {1645, 688},  // 0x806c/4
    {1646, 689},  // 0x806c/5
    {2006, 690},  // 0x806c/6 back to 0x8069
    // 0x806D (bottle_rack, callback 94)
    {1647, 691},  // 0x806d/0
    {1648, 692},  // 0x806d/1
    {1649, 693},  // 0x806d/2
    {1650, 694},  // 0x806d/3 into 0x806e
    {1651, 697},  // 0x806d/4
    {1652, 698},  // 0x806d/5
    {1653, 699},  // 0x806d/6
    {1654, 700},  // 0x806d/7
    {1655, 701},  // 0x806d/8
    {1656, 702},  // 0x806d/9
    {1657, 703},  // 0x806d/10
    {1658, 704},  // 0x806d/11 into 0x8070
    {1659, 705},  // 0x806d/12
    {1660, 706},  // 0x806d/13
    {1661, 707},  // 0x806d/14
    {1662, 708},  // 0x806d/15
    {1663, 709},  // 0x806d/16
    {1664, 710},  // 0x806d/17
    {1665, 711},  // 0x806d/18
    {1993, 712},  // 0x806d/19 farewell
    // 0x806E (bottle_rack, callback 95)
    {1666, 713},  // 0x806e/0 into 0x806f
    {1667, 714},  // 0x806e/1
    {1668, 715},  // 0x806e/2
    {1669, 716},  // 0x806e/3
    {2006, 717},  // 0x806e/4 back to 0x806d
    // 0x806F (bottle_rack, callback 96)
    {1670, 718},  // 0x806f/0
    {1671, 719},  // 0x806f/1
    {1672, 720},  // 0x806f/2
    {1673, 721},  // 0x806f/3
    {1674, 722},  // 0x806f/4
    {1675, 723},  // 0x806f/5
    {1676, 724},  // 0x806f/6
    {2006, 725},  // 0x806f/7 back to 0x806e
    // 0x8070 (bottle_rack, callback 97)
    {1677, 726},  // 0x8070/0
    {1678, 727},  // 0x8070/1
    {1679, 728},  // 0x8070/2
    {1680, 729},  // 0x8070/3
    {1681, 730},  // 0x8070/4
    {1682, 731},  // 0x8070/5
    {1683, 732},  // 0x8070/6
    {2012, 733},  // 0x8070/7 back to 0x806d
    // 0x8071 (refugee_camp, callback 98)
    {1684, 734},  // 0x8071/0 into 0x8079
    {1685, 735},  // 0x8071/1 into 0x8079
    {1686, 736},  // 0x8071/2 into 0x8073
    {1687, 737},  // 0x8071/3
    {1688, 738},  // 0x8071/4
    {1689, 739},  // 0x8071/5
    {1690, 740},  // 0x8071/6
    {1691, 741},  // 0x8071/7
    {1692, 742},  // 0x8071/8 into 0x807b
    {2005, 743},  // 0x8071/9 farewell
    // 0x8072 (refugee_camp, callback 99)
    {1693, 744},  // 0x8072/0
    {1694, 745},  // 0x8072/1
    {1993, 748},  // 0x8072/2 farewell
    // 0x8073 (refugee_camp, callback 100)
    {1695, 749},  // 0x8073/0 into 0x8074
    {1696, 750},  // 0x8073/1
    {1697, 751},  // 0x8073/2
    {1698, 752},  // 0x8073/3
    {1699, 753},  // 0x8073/4
    {1700, 754},  // 0x8073/5
    {2000, 755},  // 0x8073/6 back to 0x8071
    // 0x8074 (refugee_camp, callback 101)
    {1701, 756},  // 0x8074/0
    {1702, 757},  // 0x8074/1
    {1703, 758},  // 0x8074/2
    {1704, 759},  // 0x8074/3
    {1705, 760},  // 0x8074/4
    {1706, 761},  // 0x8074/5
    {2006, 762},  // 0x8074/6 back to 0x8073
    // 0x8075 (refugee_camp, callback 102)
    {1707, 763},  // 0x8075/0
    {1708, 764},  // 0x8075/1
    {2011, 765},  // 0x8075/2 farewell
    // 0x8076 (refugee_camp, callback 103)
    {1709, 766},  // 0x8076/0
    {2011, 767},  // 0x8076/1 farewell
    {1710, 768},  // 0x8076/2
    // 0x8077 (refugee_camp, no callback)
    {2011, 769},  // 0x8077/0 farewell
    {1711, 770},  // 0x8077/1
    {1712, 771},  // 0x8077/2
    // 0x8078 (refugee_camp, no callback)
    {1993, 772},  // 0x8078/0 farewell
    {1713, 773},  // 0x8078/1
    {1714, 774},  // 0x8078/2
    // 0x8079 (refugee_camp, callback 104)
    {1715, 775},  // 0x8079/0
    {1716, 776},  // 0x8079/1
    {1717, 777},  // 0x8079/2
    {1718, 778},  // 0x8079/3
    {1719, 779},  // 0x8079/4
    {2006, 780},  // 0x8079/5 back to 0x8071
    // 0x807A (refugee_camp, no callback)
    {2005, 781},  // 0x807a/0 farewell
    {1720, 782},  // 0x807a/1
    {1721, 783},  // 0x807a/2
    // 0x807B (refugee_camp, callback 105)
    {1722, 784},  // 0x807b/0
    {1723, 785},  // 0x807b/1 into 0x807e
    {1724, 786},  // 0x807b/2 into 0x807f
    {1725, 787},  // 0x807b/3 into 0x807d
    {1726, 788},  // 0x807b/4 into 0x807c
    {1727, 789},  // 0x807b/5
    {1728, 790},  // 0x807b/6
    {1729, 791},  // 0x807b/7
    {2012, 792},  // 0x807b/8 back to 0x8071
    // 0x807C (refugee_camp, callback 106)
    {1730, 793},  // 0x807c/0
    {1731, 794},  // 0x807c/1
    {1732, 795},  // 0x807c/2
    {1733, 796},  // 0x807c/3
    {1734, 797},  // 0x807c/4
    {2000, 798},  // 0x807c/5 back to 0x807b
    // 0x807D (refugee_camp, callback 107)
    {1735, 799},  // 0x807d/0
    {1736, 800},  // 0x807d/1
    {1737, 801},  // 0x807d/2
    {1738, 802},  // 0x807d/3
    {1739, 803},  // 0x807d/4
    {2006, 804},  // 0x807d/5 back to 0x807b
    // 0x807E (refugee_camp, callback 108)
    {1740, 805},  // 0x807e/0
    {1741, 806},  // 0x807e/1
    {1742, 807},  // 0x807e/2
    {2000, 808},  // 0x807e/3 back to 0x807b
    // 0x807F (refugee_camp, callback 109)
    {1743, 809},  // 0x807f/0
    {1744, 810},  // 0x807f/1
    {1745, 811},  // 0x807f/2
    {1746, 812},  // 0x807f/3
    {1747, 813},  // 0x807f/4
    {1748, 814},  // 0x807f/5
    {2000, 815},  // 0x807f/6 back to 0x807b
    // 0x8080 (pail_well, callback 110)
    {1749, 816},  // 0x8080/0
    {1750, 817},  // 0x8080/1
    {1751, 818},  // 0x8080/2
    {1752, 819},  // 0x8080/3
    {1753, 820},  // 0x8080/4
    {1754, 821},  // 0x8080/5
    {1755, 822},  // 0x8080/6
    {2011, 823},  // 0x8080/7 farewell
    // 0x8081 (pail_well, callback 111)
    {1756, 824},  // 0x8081/0
    {1757, 825},  // 0x8081/1
    {1758, 826},  // 0x8081/2
    {1759, 827},  // 0x8081/3
    {1760, 828},  // 0x8081/4
    {2005, 829},  // 0x8081/5 farewell
    // 0x8082 (bottle_rack, callback 112)
    {1761, 830},  // 0x8082/0
    {1762, 831},  // 0x8082/1
    {1763, 832},  // 0x8082/2
    {1764, 833},  // 0x8082/3
    {1765, 834},  // 0x8082/4
    {1766, 835},  // 0x8082/5
    {1767, 836},  // 0x8082/6
    {1768, 837},  // 0x8082/7
    {1769, 838},  // 0x8082/8
    {2011, 839},  // 0x8082/9 farewell
    // 0x8083 (bottle_rack, no callback)
    {2011, 843},  // 0x8083/0 farewell
    {1770, 844},  // 0x8083/1
    {1771, 845},  // 0x8083/2
    // 0x8084 (bottle_rack, callback 113)
    {1993, 846},  // 0x8084/0 farewell
    {1772, 847},  // 0x8084/1
    {1773, 848},  // 0x8084/2
    // 0x8085 (bottle_rack, no callback)
    {1999, 849},  // 0x8085/0 farewell
    {1774, 850},  // 0x8085/1
    {1775, 852},  // 0x8085/2
    // 0x8086 (bottle_rack, callback 114)
    {2005, 853},  // 0x8086/0 farewell
    {1776, 854},  // 0x8086/1
    {1777, 855},  // 0x8086/2
    // 0x8087 (refugee_camp, callback 115)
    {1778, 856},  // 0x8087/0
    {1779, 857},  // 0x8087/1
    {1780, 859},  // 0x8087/2
    {1781, 860},  // 0x8087/3
    {1782, 861},  // 0x8087/4
    {1783, 862},  // 0x8087/5
    {1999, 863},  // 0x8087/6 farewell
    // 0x8088 (rune_stone, callback 116)
    {1784, 864},  // 0x8088/0
    {1785, 865},  // 0x8088/1
    {1786, 866},  // 0x8088/2
    {1787, 867},  // 0x8088/3
    {1788, 868},  // 0x8088/4
    {1999, 869},  // 0x8088/5 farewell
    // 0x8089 (rune_stone, no callback)
    {1999, 870},  // 0x8089/0 farewell
    {1789, 871},  // 0x8089/1
    {1790, 872},  // 0x8089/2
    // 0x808A (rune_stone, no callback)
    {2005, 873},  // 0x808a/0 farewell
    {1791, 874},  // 0x808a/1
    {1792, 875},  // 0x808a/2
    // 0x808B (rune_stone, callback 117)
    {1793, 876},  // 0x808b/0
    {1794, 877},  // 0x808b/1
    {1795, 878},  // 0x808b/2
    {1796, 879},  // 0x808b/3
    {1797, 880},  // 0x808b/4
    {1798, 881},  // 0x808b/5 into 0x808c
    {1799, 882},  // 0x808b/6
    {1800, 883},  // 0x808b/7
    {1801, 884},  // 0x808b/8
    {1802, 885},  // 0x808b/9
    {1803, 886},  // 0x808b/10
    {1804, 887},  // 0x808b/11
    {1805, 888},  // 0x808b/12 into 0x808d
    {1993, 891},  // 0x808b/13 farewell
    // 0x808C (rune_stone, callback 118)
    {1806, 892},  // 0x808c/0
    {1807, 893},  // 0x808c/1
    {1808, 894},  // 0x808c/2
    {1809, 895},  // 0x808c/3
    {1810, 896},  // 0x808c/4
    {2000, 897},  // 0x808c/5 back to 0x808b
    // 0x808D (rune_stone, callback 119)
    {1811, 899},  // 0x808d/0
    {1812, 900},  // 0x808d/1
    {1813, 901},  // 0x808d/2
    {1994, 902},  // 0x808d/3 back to 0x808b
    // 0x808E (rune_stone, no callback)
    {2005, 903},  // 0x808e/0 farewell
    {1814, 904},  // 0x808e/1
    {1815, 906},  // 0x808e/2
    // 0x808F (hub_outskirts, callback 120)
    {1816, 907},  // 0x808f/0
    {1817, 908},  // 0x808f/1
    {1818, 909},  // 0x808f/2
    {1819, 910},  // 0x808f/3
    {2011, 911},  // 0x808f/4 farewell
    // 0x8090 (hub_outskirts, callback 121)
    {1820, 912},  // 0x8090/0
    {1821, 913},  // 0x8090/1
    {1822, 914},  // 0x8090/2
    {2011, 915},  // 0x8090/3 farewell
    // 0x8091 (hub_outskirts, callback 122)
    {1823, 916},  // 0x8091/0
    {1824, 917},  // 0x8091/1
    {1825, 918},  // 0x8091/2
    {1826, 919},  // 0x8091/3
    {1827, 920},  // 0x8091/4
    {1828, 921},  // 0x8091/5
    {2011, 922},  // 0x8091/6 farewell
    // 0x8092 (hub_outskirts, callback 123)
    {1829, 923},  // 0x8092/0
    {1830, 924},  // 0x8092/1
    {1831, 925},  // 0x8092/2
    {1832, 926},  // 0x8092/3
    {1833, 927},  // 0x8092/4
    {2011, 928},  // 0x8092/5 farewell
    // 0x8093 (hub_outskirts, callback 124)
    {1834, 929},  // 0x8093/0
    {1835, 930},  // 0x8093/1
    {1999, 931},  // 0x8093/2 farewell
    // 0x8094 (ship_hub, callback 125)
    {1836, 932},  // 0x8094/0
    {1837, 933},  // 0x8094/1 into 0x8098
    {1838, 934},  // 0x8094/2
    {1839, 935},  // 0x8094/3
    {1840, 936},  // 0x8094/4
    {1841, 938},  // 0x8094/5 into 0x8097
    {1842, 939},  // 0x8094/6
    {1843, 940},  // 0x8094/7
    {1994, 941},  // 0x8094/8 back to 0x8095
    {1844, 942},  // 0x8094/9
    // 0x8095 (ship_hub, callback 126)
    {1845, 943},  // 0x8095/0
    {1846, 944},  // 0x8095/1
    {1847, 945},  // 0x8095/2
    {1848, 946},  // 0x8095/3
    {1849, 947},  // 0x8095/4
    {1850, 948},  // 0x8095/5
    {1851, 949},  // 0x8095/6
    {1852, 950},  // 0x8095/7
    {1853, 951},  // 0x8095/8
    {1854, 952},  // 0x8095/9 into 0x8094
    {2011, 953},  // 0x8095/10 farewell
    // 0x8096 (ship_hub, callback 127)
    {1855, 954},  // 0x8096/0
    {1856, 955},  // 0x8096/1
    {1857, 956},  // 0x8096/2
    {1858, 957},  // 0x8096/3
    {1859, 958},  // 0x8096/4
    {1860, 959},  // 0x8096/5
    {1861, 960},  // 0x8096/6
    {1862, 961},  // 0x8096/7
    {2005, 962},  // 0x8096/8 farewell
    // 0x8097 (ship_hub, callback 128)
    {1863, 963},  // 0x8097/0
    {1864, 964},  // 0x8097/1
    {1865, 965},  // 0x8097/2
    {1866, 966},  // 0x8097/3
    {1867, 967},  // 0x8097/4
    {1868, 968},  // 0x8097/5
    {2000, 969},  // 0x8097/6 back to 0x8094
    // 0x8098 (ship_hub, callback 129)
    {1869, 970},  // 0x8098/0
    {1870, 974},  // 0x8098/1
    {1871, 975},  // 0x8098/2
    {1872, 976},  // 0x8098/3
    {1873, 977},  // 0x8098/4
    {1874, 978},  // 0x8098/5
    {1875, 979},  // 0x8098/6 into 0x8099
    {2012, 980},  // 0x8098/7 back to 0x8094
    // 0x8099 (ship_hub, callback 130)
    {1876, 981},  // 0x8099/0
    {1877, 982},  // 0x8099/1
    {1878, 983},  // 0x8099/2
    {1994, 984},  // 0x8099/3 back to 0x8098
    // 0x809A (gem_vault, callback 131)
    {2005, 985},  // 0x809a/0 farewell
    {1879, 986},  // 0x809a/1
    {1880, 987},  // 0x809a/2
    // 0x809B (gem_vault, callback 132)
    {2011, 988},  // 0x809b/0 farewell
    {1881, 989},  // 0x809b/1
    {1882, 990},  // 0x809b/2
    // 0x809C (gem_vault, callback 133)
    {1993, 992},  // 0x809c/0 farewell
    {1883, 993},  // 0x809c/1
    {1884, 994},  // 0x809c/2
    // 0x809D (gem_vault, callback 134)
    {1999, 995},  // 0x809d/0 farewell
    {1885, 996},  // 0x809d/1
    {1886, 997},  // 0x809d/2
    // 0x809E (gem_vault, callback 135)
    {1887, 998},  // 0x809e/0
    {1888, 999},  // 0x809e/1
    {1889, 1000},  // 0x809e/2
    {1890, 1003},  // 0x809e/3
    {1891, 1004},  // 0x809e/4
    {2011, 1005},  // 0x809e/5 farewell
    // 0x809F (gem_vault, callback 136)
    {1892, 1009},  // 0x809f/0
    {1893, 1010},  // 0x809f/1
    {1894, 1011},  // 0x809f/2
    {1895, 1012},  // 0x809f/3
    {1896, 1013},  // 0x809f/4
    {1897, 1014},  // 0x809f/5
    {1898, 1015},  // 0x809f/6
    {1899, 1016},  // 0x809f/7
    {1900, 1017},  // 0x809f/8
    {1901, 1018},  // 0x809f/9
    {1902, 1019},  // 0x809f/10
    {2005, 1020},  // 0x809f/11 farewell
};

// Whether each option is offered when a game starts, menu by menu.
constexpr uint8_t option_first_flags[CONV_OPTION_COUNT] = {
    1, 1,  // 0x8000
    1, 1, 1, 1,  // 0x8001
    1, 1, 0, 0, 1,  // 0x8002
    1, 1, 1, 1, 1, 1, 1, 1,  // 0x8003
    1, 1, 1, 1, 1, 1,  // 0x8004
    1, 1, 0, 0, 1, 1,  // 0x8005
    1, 0, 0, 0, 1, 1, 1,  // 0x8006
    1, 1, 1,  // 0x8007
    1, 1, 1, 1, 1,  // 0x8008
    1, 1, 1, 1,  // 0x8009
    1, 1, 1, 1, 1,  // 0x800A
    1, 1, 0, 1,  // 0x800B
    1, 1, 1, 1, 1, 1,  // 0x800C
    1, 1, 1, 1, 1, 1, 1,  // 0x800D
    1, 1, 1, 1, 1,  // 0x800E
    1, 0, 1, 0, 1, 1,  // 0x800F
    0, 1, 1, 1, 0, 1, 1, 1,  // 0x8010
    0, 0, 0, 1, 0, 1, 1,  // 0x8011
    1, 1, 1, 0, 1, 0, 1, 1, 1,  // 0x8012
    1, 1, 0, 1, 1, 1,  // 0x8013
    1, 1, 1, 0, 1, 1,  // 0x8014
    1, 0, 0, 1, 1, 1, 1,  // 0x8015
    1, 1, 1, 1, 1,  // 0x8016
    1, 1, 1,  // 0x8017
    1, 1, 1,  // 0x8018
    1, 1, 0, 1, 1, 1, 1,  // 0x8019
    1, 0, 1, 1, 1, 1,  // 0x801A
    1, 1, 1, 1, 1, 1,  // 0x801B
    1, 1, 1, 0, 1, 1, 1, 1,  // 0x801C
    1, 1, 1,  // 0x801D
    1, 1, 1,  // 0x801E
    1, 1, 0, 1,  // 0x801F
    1, 1, 1,  // 0x8020
    1, 1, 1, 1, 0, 1, 1,  // 0x8021
    1, 1, 1,  // 0x8022
    1, 1, 0, 0, 1, 1,  // 0x8023
    1, 1, 1, 1, 1, 1,  // 0x8024
    1, 1, 1, 1, 0,  // 0x8025
    1, 1, 1, 1, 0, 1, 1,  // 0x8026
    1, 1, 1,  // 0x8027
    1, 1, 1,  // 0x8028
    1, 1, 1, 1, 1,  // 0x8029
    1, 1, 1, 1, 1,  // 0x802A
    1, 1, 1, 1, 0, 0,  // 0x802B
    0, 0, 0, 0, 1, 1, 0, 1,  // 0x802C
    1, 1, 1,  // 0x802D
    1, 1, 1, 1,  // 0x802E
    1, 1, 1, 1, 0, 1,  // 0x802F
    1, 1, 1, 1, 1,  // 0x8030
    1, 1, 1, 1,  // 0x8031
    1, 1, 1, 1, 0, 1,  // 0x8032
    1, 1, 1, 0, 1,  // 0x8033
    1, 1, 1,  // 0x8034
    1, 0, 1, 1, 1, 1, 1, 0, 1,  // 0x8035
    1, 1, 1,  // 0x8036
    1, 0, 1, 1, 1, 0, 1,  // 0x8037
    1, 1, 1, 1,  // 0x8038
    1, 1, 1,  // 0x8039
    1, 1, 1,  // 0x803A
    1, 1, 1,  // 0x803B
    1, 1, 1, 1, 1,  // 0x803C
    1, 1, 1, 1, 1,  // 0x803D
    1, 1, 1, 1, 1,  // 0x803E
    1, 1, 1,  // 0x803F
    1, 0, 1, 1, 1, 1, 1, 1, 1,  // 0x8040
    1, 1, 1,  // 0x8041
    1, 1, 1, 1,  // 0x8042
    1, 1, 1,  // 0x8043
    1, 1, 0, 1,  // 0x8044
    1, 1, 1,  // 0x8045
    1, 1, 1, 0, 0, 0, 1,  // 0x8046
    1, 1, 1, 1, 1,  // 0x8047
    1, 1, 1,  // 0x8048
    0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1,  // 0x8049
    1, 0, 1,  // 0x804A
    1, 1, 1,  // 0x804B
    1, 1, 1, 0, 0, 0, 1,  // 0x804C
    0, 1, 0, 0, 0, 1, 1,  // 0x804D
    1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1,  // 0x804E
    1, 1, 0, 0, 0, 1,  // 0x804F
    1, 0, 1, 0, 1,  // 0x8050
    1, 1, 0, 1, 1, 1,  // 0x8051
    1, 1, 1,  // 0x8052
    1, 1, 1, 0, 1,  // 0x8053
    1, 1, 1, 0, 0, 0, 0, 0, 0, 1,  // 0x8054
    1, 0, 1, 1, 1,  // 0x8055
    1, 1, 1,  // 0x8056
    1, 0, 0, 1, 1, 1, 1, 0, 1,  // 0x8057
    1, 1, 0, 0, 0, 0, 1, 1,  // 0x8058
    0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1,  // 0x8059
    1, 1, 1, 1, 1, 1, 1, 1,  // 0x805A
    1, 1,  // 0x805B
    1, 1, 1,  // 0x805C
    1, 1, 0, 0, 1, 1,  // 0x805D
    1, 1, 1, 1, 1, 1,  // 0x805E
    1, 1, 1,  // 0x805F
    1, 1, 0, 1, 1, 1, 1, 0,  // 0x8060
    1, 1, 1, 1, 1, 1, 1,  // 0x8061
    1, 1, 1, 0, 0, 1,  // 0x8062
    1, 0, 0, 0, 0, 1, 1, 1,  // 0x8063
    1, 1, 1,  // 0x8064
    1, 1, 1,  // 0x8065
    1, 1, 1, 1, 1, 0, 1,  // 0x8066
    1, 1, 1, 1, 1,  // 0x8067
    1, 1, 1, 0, 0, 1, 1, 1,  // 0x8068
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x8069
    1, 0, 1, 1, 0, 0, 1, 0, 1,  // 0x806A
    1, 1, 1, 1, 0, 1, 1,  // 0x806B
    1, 1, 1, 1, 1, 1, 1,  // 0x806C
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1,  // 0x806D
    1, 1, 1, 0, 1,  // 0x806E
    1, 1, 1, 0, 1, 1, 1, 1,  // 0x806F
    1, 1, 1, 1, 1, 1, 1, 1,  // 0x8070
    1, 0, 1, 1, 1, 1, 0, 0, 0, 1,  // 0x8071
    1, 0, 1,  // 0x8072
    1, 1, 1, 1, 1, 1, 1,  // 0x8073
    1, 0, 1, 1, 1, 0, 1,  // 0x8074
    1, 1, 1,  // 0x8075
    1, 1, 1,  // 0x8076
    1, 1, 1,  // 0x8077
    1, 1, 1,  // 0x8078
    1, 0, 0, 1, 1, 1,  // 0x8079
    1, 1, 1,  // 0x807A
    1, 1, 1, 1, 1, 1, 0, 1, 1,  // 0x807B
    1, 1, 1, 1, 1, 1,  // 0x807C
    1, 1, 1, 0, 1, 1,  // 0x807D
    1, 1, 1, 1,  // 0x807E
    1, 1, 1, 1, 1, 1, 1,  // 0x807F
    1, 0, 1, 1, 1, 0, 1, 1,  // 0x8080
    1, 1, 0, 1, 1, 1,  // 0x8081
    1, 1, 0, 1, 1, 1, 1, 1, 0, 1,  // 0x8082
    1, 1, 1,  // 0x8083
    1, 1, 1,  // 0x8084
    1, 1, 1,  // 0x8085
    1, 1, 1,  // 0x8086
    1, 1, 0, 1, 1, 0, 1,  // 0x8087
    1, 0, 1, 1, 0, 1,  // 0x8088
    1, 1, 1,  // 0x8089
    1, 1, 1,  // 0x808A
    1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1,  // 0x808B
    1, 1, 1, 0, 0, 1,  // 0x808C
    1, 1, 0, 1,  // 0x808D
    1, 1, 1,  // 0x808E
    1, 1, 1, 1, 1,  // 0x808F
    1, 1, 1, 1,  // 0x8090
    1, 1, 1, 0, 1, 1, 1,  // 0x8091
    1, 1, 1, 1, 1, 1,  // 0x8092
    1, 1, 1,  // 0x8093
    1, 1, 1, 1, 1, 1, 1, 1, 1, 0,  // 0x8094
    1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1,  // 0x8095
    1, 1, 1, 1, 1, 1, 1, 1, 1,  // 0x8096
    1, 1, 1, 1, 1, 0, 1,  // 0x8097
    1, 1, 1, 1, 1, 1, 1, 1,  // 0x8098
    1, 1, 1, 1,  // 0x8099
    1, 1, 1,  // 0x809A
    1, 1, 1,  // 0x809B
    1, 1, 1,  // 0x809C
    1, 1, 1,  // 0x809D
    1, 1, 1, 0, 0, 1,  // 0x809E
    1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1,  // 0x809F
};

// {option count, first option, callback}
constexpr conv_menu conv_menus[CONV_MENU_COUNT] = {
    {2, 0, 1},  // 0x8000
    {4, 2, 2},  // 0x8001
    {5, 6, 3},  // 0x8002
    {8, 11, 4},  // 0x8003
    {6, 19, 5},  // 0x8004
    {6, 25, 6},  // 0x8005
    {7, 31, 7},  // 0x8006
    {3, 38, 0},  // 0x8007
    {5, 41, 8},  // 0x8008
    {4, 46, 9},  // 0x8009
    {5, 50, 10},  // 0x800A
    {4, 55, 11},  // 0x800B
    {6, 59, 12},  // 0x800C
    {7, 65, 13},  // 0x800D
    {5, 72, 14},  // 0x800E
    {6, 77, 15},  // 0x800F
    {8, 83, 16},  // 0x8010
    {7, 91, 17},  // 0x8011
    {9, 98, 18},  // 0x8012
    {6, 107, 19},  // 0x8013
    {6, 113, 20},  // 0x8014
    {7, 119, 21},  // 0x8015
    {5, 126, 22},  // 0x8016
    {3, 131, 23},  // 0x8017
    {3, 134, 24},  // 0x8018
    {7, 137, 25},  // 0x8019
    {6, 144, 26},  // 0x801A
    {6, 150, 27},  // 0x801B
    {8, 156, 28},  // 0x801C
    {3, 164, 0},  // 0x801D
    {3, 167, 0},  // 0x801E
    {4, 170, 0},  // 0x801F
    {3, 174, 0},  // 0x8020
    {7, 177, 29},  // 0x8021
    {3, 184, 0},  // 0x8022
    {6, 187, 30},  // 0x8023
    {6, 193, 31},  // 0x8024
    {5, 199, 32},  // 0x8025
    {7, 204, 33},  // 0x8026
    {3, 211, 0},  // 0x8027
    {3, 214, 0},  // 0x8028
    {5, 217, 34},  // 0x8029
    {5, 222, 35},  // 0x802A
    {6, 227, 36},  // 0x802B
    {8, 233, 37},  // 0x802C
    {3, 241, 0},  // 0x802D
    {4, 244, 38},  // 0x802E
    {6, 248, 39},  // 0x802F
    {5, 254, 40},  // 0x8030
    {4, 259, 41},  // 0x8031
    {6, 263, 42},  // 0x8032
    {5, 269, 43},  // 0x8033
    {3, 274, 0},  // 0x8034
    {9, 277, 44},  // 0x8035
    {3, 286, 45},  // 0x8036
    {7, 289, 46},  // 0x8037
    {4, 296, 47},  // 0x8038
    {3, 300, 48},  // 0x8039
    {3, 303, 49},  // 0x803A
    {3, 306, 50},  // 0x803B
    {5, 309, 51},  // 0x803C
    {5, 314, 52},  // 0x803D
    {5, 319, 53},  // 0x803E
    {3, 324, 54},  // 0x803F
    {9, 327, 55},  // 0x8040
    {3, 336, 0},  // 0x8041
    {4, 339, 56},  // 0x8042
    {3, 343, 57},  // 0x8043
    {4, 346, 58},  // 0x8044
    {3, 350, 0},  // 0x8045
    {7, 353, 59},  // 0x8046
    {5, 360, 60},  // 0x8047
    {3, 365, 0},  // 0x8048
    {24, 368, 61},  // 0x8049
    {3, 392, 62},  // 0x804A
    {3, 395, 0},  // 0x804B
    {7, 398, 63},  // 0x804C
    {7, 405, 64},  // 0x804D
    {11, 412, 65},  // 0x804E
    {6, 423, 66},  // 0x804F
    {5, 429, 67},  // 0x8050
    {6, 434, 68},  // 0x8051
    {3, 440, 69},  // 0x8052
    {5, 443, 70},  // 0x8053
    {10, 448, 71},  // 0x8054
    {5, 458, 72},  // 0x8055
    {3, 463, 0},  // 0x8056
    {9, 466, 73},  // 0x8057
    {8, 475, 74},  // 0x8058
    {13, 483, 75},  // 0x8059
    {8, 496, 76},  // 0x805A
    {2, 504, 77},  // 0x805B
    {3, 506, 78},  // 0x805C
    {6, 509, 79},  // 0x805D
    {6, 515, 80},  // 0x805E
    {3, 521, 81},  // 0x805F
    {8, 524, 82},  // 0x8060
    {7, 532, 83},  // 0x8061
    {6, 539, 84},  // 0x8062
    {8, 545, 85},  // 0x8063
    {3, 553, 86},  // 0x8064
    {3, 556, 0},  // 0x8065
    {7, 559, 87},  // 0x8066
    {5, 566, 88},  // 0x8067
    {8, 571, 89},  // 0x8068
    {10, 579, 90},  // 0x8069
    {9, 589, 91},  // 0x806A
    {7, 598, 92},  // 0x806B
    {7, 605, 93},  // 0x806C
    {20, 612, 94},  // 0x806D
    {5, 632, 95},  // 0x806E
    {8, 637, 96},  // 0x806F
    {8, 645, 97},  // 0x8070
    {10, 653, 98},  // 0x8071
    {3, 663, 99},  // 0x8072
    {7, 666, 100},  // 0x8073
    {7, 673, 101},  // 0x8074
    {3, 680, 102},  // 0x8075
    {3, 683, 103},  // 0x8076
    {3, 686, 0},  // 0x8077
    {3, 689, 0},  // 0x8078
    {6, 692, 104},  // 0x8079
    {3, 698, 0},  // 0x807A
    {9, 701, 105},  // 0x807B
    {6, 710, 106},  // 0x807C
    {6, 716, 107},  // 0x807D
    {4, 722, 108},  // 0x807E
    {7, 726, 109},  // 0x807F
    {8, 733, 110},  // 0x8080
    {6, 741, 111},  // 0x8081
    {10, 747, 112},  // 0x8082
    {3, 757, 0},  // 0x8083
    {3, 760, 113},  // 0x8084
    {3, 763, 0},  // 0x8085
    {3, 766, 114},  // 0x8086
    {7, 769, 115},  // 0x8087
    {6, 776, 116},  // 0x8088
    {3, 782, 0},  // 0x8089
    {3, 785, 0},  // 0x808A
    {14, 788, 117},  // 0x808B
    {6, 802, 118},  // 0x808C
    {4, 808, 119},  // 0x808D
    {3, 812, 0},  // 0x808E
    {5, 815, 120},  // 0x808F
    {4, 820, 121},  // 0x8090
    {7, 824, 122},  // 0x8091
    {6, 831, 123},  // 0x8092
    {3, 837, 124},  // 0x8093
    {10, 840, 125},  // 0x8094
    {11, 850, 126},  // 0x8095
    {9, 861, 127},  // 0x8096
    {7, 870, 128},  // 0x8097
    {8, 877, 129},  // 0x8098
    {4, 885, 130},  // 0x8099
    {3, 889, 131},  // 0x809A
    {3, 892, 132},  // 0x809B
    {3, 895, 133},  // 0x809C
    {3, 898, 134},  // 0x809D
    {6, 901, 135},  // 0x809E
    {12, 907, 136},  // 0x809F
};

// Each option's player line is the voice of its text: section-0 texts from
// entry 1557 on, the short literal options after them.
constexpr uint16_t option_voice(uint32_t text) {
    constexpr uint32_t first_option_text = 1147;
    if (text >= uint32_t(FIRST_LITERAL_TEXT))
        return uint16_t(FIRST_OPTION_VOICE + (FIRST_LITERAL_TEXT - first_option_text) + (text - FIRST_LITERAL_TEXT));
    return uint16_t(FIRST_OPTION_VOICE + (text - first_option_text));
}

constexpr std::array<conv_voice, CONV_OPTION_COUNT> conv_voice_table = [] {
    std::array<conv_voice, CONV_OPTION_COUNT> v{};
    for (int m = 0; m < CONV_MENU_COUNT; ++m)
        for (int i = 0; i < conv_menus[m].option_count; ++i) {
            uint32_t o = conv_menus[m].first_option + uint32_t(i);
            v[o] = {uint16_t(MENU_NODE + uint32_t(m)), uint16_t(i), option_voice(conv_options[o].text)};
        }
    return v;
}();

// {picture, idle count, talk-set count, idle x 4, talk sets x 4 {loop,
// lead-in, lead-out}, intro, outro}; an animation is {first picture,
// frames, step}.  The frames lie after each portrait in its picture file.
constexpr portrait portrait_table[PORTRAIT_COUNT] = {
    {0x5000, 0, 1,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5007, 4, 0}, {0x500B, 2, 0}, {0x500D, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5001, 3, 0}, {0x5004, 3, 0}},
    {0x5044, 1, 2,
     {{0x5048, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x504B, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x504F, 4, 0}, {0x5053, 2, 0}, {0x5055, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5045, 3, 0}, {0, 0, 0}},
    {0x506D, 2, 3,
     {{0x506E, 3, 0}, {0x5071, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5074, 4, 0}, {0x5078, 2, 0}, {0x507A, 2, 0}}, talk_set{{0x507C, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5080, 4, 0}, {0x5084, 2, 0}, {0x5086, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x509C, 2, 4,
     {{0x50A3, 3, 0}, {0x50A6, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x50A9, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x50AD, 4, 0}, {0x50B1, 2, 0}, {0x50B3, 2, 0}}, talk_set{{0x50B5, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x50B9, 4, 0}, {0x50BD, 2, 0}, {0x50BF, 2, 0}}},
     {0x509D, 3, 0}, {0x50A0, 3, 0}},
    {0x50C1, 0, 1,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x50C2, 0, 2,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x50C3, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x50C7, 4, 0}, {0x50CB, 2, 0}, {0x50CD, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5100, 1, 3,
     {{0x5107, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x510A, 4, 0}, {0x510E, 2, 0}, {0x5110, 2, 0}}, talk_set{{0x5112, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5116, 4, 0}, {0x511A, 2, 0}, {0x511C, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5101, 3, 0}, {0x5104, 3, 0}},
    {0x5143, 2, 4,
     {{0x5147, 3, 0}, {0x514A, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x514D, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5151, 4, 0}, {0x5155, 2, 0}, {0x5157, 2, 0}}, talk_set{{0x5159, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x515D, 4, 0}, {0x5161, 2, 0}, {0x5163, 2, 0}}},
     {0x5144, 3, 0}, {0, 0, 0}},
    {0x516A, 3, 1,
     {{0x516B, 3, 0}, {0x516E, 3, 0}, {0x5171, 3, 0}, {0, 0, 0}},
     {talk_set{{0x5174, 4, 0}, {0x5178, 2, 0}, {0x517A, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5193, 4, 2,
     {{0x519A, 3, 0}, {0x519D, 3, 0}, {0x51A0, 3, 0}, {0x51A3, 3, 0}},
     {talk_set{{0x51A6, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x51AA, 4, 0}, {0x51AE, 2, 0}, {0x51B0, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5194, 3, 0}, {0x5197, 3, 0}},
    {0x51D2, 0, 3,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x51D6, 4, 0}, {0x51DA, 2, 0}, {0x51DC, 2, 0}}, talk_set{{0x51DE, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x51E2, 4, 0}, {0x51E6, 2, 0}, {0x51E8, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x51D3, 3, 0}, {0, 0, 0}},
    {0x5200, 1, 4,
     {{0x5201, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5204, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5208, 4, 0}, {0x520C, 2, 0}, {0x520E, 2, 0}}, talk_set{{0x5210, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5214, 4, 0}, {0x5218, 2, 0}, {0x521A, 2, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5231, 2, 1,
     {{0x5238, 3, 0}, {0x523B, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x523E, 4, 0}, {0x5242, 2, 0}, {0x5244, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5232, 3, 0}, {0x5235, 3, 0}},
    {0x5276, 3, 2,
     {{0x527A, 3, 0}, {0x527D, 3, 0}, {0x5280, 3, 0}, {0, 0, 0}},
     {talk_set{{0x5283, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5287, 4, 0}, {0x528B, 2, 0}, {0x528D, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5277, 3, 0}, {0, 0, 0}},
    {0x52AF, 4, 3,
     {{0x52B0, 3, 0}, {0x52B3, 3, 0}, {0x52B6, 3, 0}, {0x52B9, 3, 0}},
     {talk_set{{0x52BC, 4, 0}, {0x52C0, 2, 0}, {0x52C2, 2, 0}}, talk_set{{0x52C4, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x52C8, 4, 0}, {0x52CC, 2, 0}, {0x52CE, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x52DD, 0, 4,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x52E4, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x52E8, 4, 0}, {0x52EC, 2, 0}, {0x52EE, 2, 0}}, talk_set{{0x52F0, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x52F4, 4, 0}, {0x52F8, 2, 0}, {0x52FA, 2, 0}}},
     {0x52DE, 3, 0}, {0x52E1, 3, 0}},
    {0x5300, 1, 1,
     {{0x5304, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5307, 4, 0}, {0x530B, 2, 0}, {0x530D, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5301, 3, 0}, {0, 0, 0}},
    {0x5348, 2, 2,
     {{0x5349, 3, 0}, {0x534C, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x534F, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5353, 4, 0}, {0x5357, 2, 0}, {0x5359, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5379, 3, 3,
     {{0x5380, 3, 0}, {0x5383, 3, 0}, {0x5386, 3, 0}, {0, 0, 0}},
     {talk_set{{0x5389, 4, 0}, {0x538D, 2, 0}, {0x538F, 2, 0}}, talk_set{{0x5391, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5395, 4, 0}, {0x5399, 2, 0}, {0x539B, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x537A, 3, 0}, {0x537D, 3, 0}},
    {0x53AD, 2, 4,
     {{0x53B1, 3, 0}, {0x53B4, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x53B7, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x53BB, 4, 0}, {0x53BF, 2, 0}, {0x53C1, 2, 0}}, talk_set{{0x53C3, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x53C7, 4, 0}, {0x53CB, 2, 0}, {0x53CD, 2, 0}}},
     {0x53AE, 3, 0}, {0, 0, 0}},
    {0x53D0, 0, 1,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x53D1, 4, 0}, {0x53D5, 2, 0}, {0x53D7, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5400, 1, 2,
     {{0x5407, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x540A, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x540E, 4, 0}, {0x5412, 2, 0}, {0x5414, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5401, 3, 0}, {0x5404, 3, 0}},
    {0x547D, 2, 3,
     {{0x5481, 3, 0}, {0x5484, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5487, 4, 0}, {0x548B, 2, 0}, {0x548D, 2, 0}}, talk_set{{0x548F, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5493, 4, 0}, {0x5497, 2, 0}, {0x5499, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x547E, 3, 0}, {0, 0, 0}},
    {0x54AB, 3, 4,
     {{0x54AC, 3, 0}, {0x54AF, 3, 0}, {0x54B2, 3, 0}, {0, 0, 0}},
     {talk_set{{0x54B5, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x54B9, 4, 0}, {0x54BD, 2, 0}, {0x54BF, 2, 0}}, talk_set{{0x54C1, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x54C5, 4, 0}, {0x54C9, 2, 0}, {0x54CB, 2, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x54D2, 4, 1,
     {{0x54D9, 3, 0}, {0x54DC, 3, 0}, {0x54DF, 3, 0}, {0x54E2, 3, 0}},
     {talk_set{{0x54E5, 4, 0}, {0x54E9, 2, 0}, {0x54EB, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x54D3, 3, 0}, {0x54D6, 3, 0}},
    {0x5500, 0, 2,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5504, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5508, 4, 0}, {0x550C, 2, 0}, {0x550E, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5501, 3, 0}, {0, 0, 0}},
    {0x5527, 1, 3,
     {{0x5528, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x552B, 4, 0}, {0x552F, 2, 0}, {0x5531, 2, 0}}, talk_set{{0x5533, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5537, 4, 0}, {0x553B, 2, 0}, {0x553D, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x554C, 2, 4,
     {{0x5553, 3, 0}, {0x5556, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5559, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x555D, 4, 0}, {0x5561, 2, 0}, {0x5563, 2, 0}}, talk_set{{0x5565, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5569, 4, 0}, {0x556D, 2, 0}, {0x556F, 2, 0}}},
     {0x554D, 3, 0}, {0x5550, 3, 0}},
    {0x5581, 3, 1,
     {{0x5586, 3, 0}, {0x5589, 3, 0}, {0x558C, 3, 0}, {0, 0, 0}},
     {talk_set{{0x558F, 4, 0}, {0x5593, 2, 0}, {0x5595, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5583, 3, 0}, {0, 0, 0}},
    {0x55B7, 4, 2,
     {{0x55B8, 3, 0}, {0x55BB, 3, 0}, {0x55BE, 3, 0}, {0x55C1, 3, 0}},
     {talk_set{{0x55C4, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x55C8, 4, 0}, {0x55CC, 2, 0}, {0x55CE, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5600, 0, 3,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x5607, 4, 0}, {0x560B, 2, 0}, {0x560D, 2, 0}}, talk_set{{0x560F, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x5613, 4, 0}, {0x5617, 2, 0}, {0x5619, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5601, 3, 0}, {0x5604, 3, 0}},
    {0x5624, 1, 4,
     {{0x5628, 3, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x562B, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x562F, 4, 0}, {0x5633, 2, 0}, {0x5635, 2, 0}}, talk_set{{0x5637, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x563B, 4, 0}, {0x563F, 2, 0}, {0x5641, 2, 0}}},
     {0x5625, 3, 0}, {0, 0, 0}},
    {0x5654, 2, 1,
     {{0x5655, 3, 0}, {0x5658, 3, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x565B, 4, 0}, {0x565F, 2, 0}, {0x5661, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0, 0, 0}, {0, 0, 0}},
    {0x5688, 3, 2,
     {{0x568F, 3, 0}, {0x5692, 3, 0}, {0x5695, 3, 0}, {0, 0, 0}},
     {talk_set{{0x5698, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x569C, 4, 0}, {0x56A0, 2, 0}, {0x56A2, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x5689, 3, 0}, {0x568C, 3, 0}},
    {0x56AB, 4, 3,
     {{0x56AF, 3, 0}, {0x56B2, 3, 0}, {0x56B5, 3, 0}, {0x56B8, 3, 0}},
     {talk_set{{0x56BB, 4, 0}, {0x56BF, 2, 0}, {0x56C1, 2, 0}}, talk_set{{0x56C3, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x56C7, 4, 0}, {0x56CB, 2, 0}, {0x56CD, 2, 0}}, talk_set{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
     {0x56AC, 3, 0}, {0, 0, 0}},
    {0x56D1, 0, 4,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     {talk_set{{0x56D2, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x56D6, 4, 0}, {0x56DA, 2, 0}, {0x56DC, 2, 0}}, talk_set{{0x56DE, 4, 0}, {0, 0, 0}, {0, 0, 0}}, talk_set{{0x56E2, 4, 0}, {0x56E6, 2, 0}, {0x56E8, 2, 0}}},
     {0, 0, 0}, {0, 0, 0}},
};

// Lines spoken without a talk animation.
constexpr talk_set_override talk_set_overrides[TALK_SET_OVERRIDE_COUNT] = {
    {329, -1}, {376, -1}, {439, -1}, {883, -1}, {907, -1}, {909, -1},
    {914, -1}, {925, -1}, {933, -1}, {934, -1}, {935, -1},
};

}  // namespace

const conversation_db& game_conversation_db() {
    static const conversation_db db = [] {
        conversation_db d;
        d.texts = conv_text_table.data();
        d.text_count = CONV_TEXT_COUNT;
        d.say_nodes = say_nodes;
        d.say_count = SAY_NODE_COUNT;
        d.options = conv_options;
        d.option_count = CONV_OPTION_COUNT;
        d.option_flags = option_first_flags;
        d.menus = conv_menus;
        d.menu_count = CONV_MENU_COUNT;
        d.voices = conv_voice_table.data();
        d.voice_count = CONV_OPTION_COUNT;
        d.portraits = portrait_table;
        d.portrait_count = PORTRAIT_COUNT;
        d.talk_overrides = talk_set_overrides;
        d.talk_override_count = TALK_SET_OVERRIDE_COUNT;
        d.dynamic_text_count = DYNAMIC_TEXT_COUNT;
        d.menu_callback_count = MENU_CALLBACK_COUNT;
        return d;
    }();
    return db;
}
