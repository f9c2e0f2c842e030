// Line editing and message boxes.
//
// edit_line is the one-line editor of the save dialog's description; the
// message box shows a formatted message centred on the screen and waits for a
// key or a click (disk and file errors, "No memory for text data", save and
// restore failures, notices).  The message is formatted by the program's own
// bounded formatter into 512 bytes (longer messages are cut), so neither a
// long file name nor a "%" in an argument can overrun or reinterpret it.
#pragma once

#include "system/graphics/picture.h"
#include "system/text/textfmt.h"

constexpr int MESSAGE_BOX_BUFFER = 512;

extern int box_depth;
extern int box_window;
extern image_record box_background;
extern int box_saved_caret;

// Edits the NUL-terminated text in buffer (at most size - 1 characters) in the
// current window; 1 accepted, 0 cancelled or no window open.
int edit_line(char* buffer, int size);

int message_box_list(text_ref format, fmt_args args);
int open_message_box_list(int column, int row, text_ref format, fmt_args args);
void close_message_box();

// Shows the message and waits: the key that closed it, 0 for a mouse button.
template <class... A>
int message_box(text_ref format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return message_box_list(format, fmt_args{});
    } else {
        const fmt_arg list[] = {fmt_arg(args)...};
        return message_box_list(format, fmt_args{list, int(sizeof...(A)), 0});
    }
}
// Opens the box without waiting at column, row (cells of font 1; -1 the
// default place); the box's window, or -1 when 8 windows are open.
template <class... A>
int open_message_box(int column, int row, text_ref format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return open_message_box_list(column, row, format, fmt_args{});
    } else {
        const fmt_arg list[] = {fmt_arg(args)...};
        return open_message_box_list(column, row, format, fmt_args{list, int(sizeof...(A)), 0});
    }
}
