#!/usr/bin/env python3
# Presses keys in the game's window on an X display, through the XTEST
# extension (the X libraries are loaded as they are, no headers needed), for
# bench/idle_cpu.sh: waits until a window of at least 320 x 200 is mapped,
# puts the pointer in its middle (the server gives the keys to the window
# under the pointer when no window manager runs) and presses each key named
# (X key names: space, F2, Escape ...) with GAP seconds after each.
#
#   bench/x_keys.py [--wait SECONDS] [--gap SECONDS] KEY...
# Exit code 0 when the keys were sent, 1 when no window appeared in time,
# 2 when the display or the X libraries cannot be used.
import ctypes
import ctypes.util
import sys
import time


def load(name):
    path = ctypes.util.find_library(name)
    return ctypes.CDLL(path) if path else ctypes.CDLL("lib%s.so.6" % name)


def main(argv):
    wait, gap, keys = 10.0, 0.4, []
    i = 0
    while i < len(argv):
        if argv[i] in ("--wait", "--gap") and i + 1 < len(argv):
            value = float(argv[i + 1])
            if argv[i] == "--wait":
                wait = value
            else:
                gap = value
            i += 2
            continue
        keys.append(argv[i])
        i += 1
    try:
        x11 = load("X11")
        xtst = load("Xtst")
    except OSError as e:
        print("x_keys: %s" % e, file=sys.stderr)
        return 2
    vp, ulong, uint, cint = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_int
    x11.XOpenDisplay.restype = vp
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ulong
    x11.XDefaultRootWindow.argtypes = [vp]
    x11.XFlush.argtypes = [vp]
    x11.XFree.argtypes = [vp]
    x11.XQueryTree.argtypes = [vp, ulong, ctypes.POINTER(ulong), ctypes.POINTER(ulong),
                               ctypes.POINTER(ctypes.POINTER(ulong)), ctypes.POINTER(uint)]
    x11.XGetGeometry.argtypes = [vp, ulong, ctypes.POINTER(ulong), ctypes.POINTER(cint), ctypes.POINTER(cint),
                                 ctypes.POINTER(uint), ctypes.POINTER(uint), ctypes.POINTER(uint), ctypes.POINTER(uint)]
    x11.XStringToKeysym.restype = ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [vp, ulong]
    xtst.XTestFakeMotionEvent.argtypes = [vp, cint, cint, cint, ulong]
    xtst.XTestFakeKeyEvent.argtypes = [vp, uint, cint, ulong]

    display = x11.XOpenDisplay(None)
    if not display:
        print("x_keys: cannot open the display", file=sys.stderr)
        return 2
    root = x11.XDefaultRootWindow(display)

    def largest_window():
        parent, top = ulong(), ulong()
        children, count = ctypes.POINTER(ulong)(), uint()
        if not x11.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent),
                              ctypes.byref(children), ctypes.byref(count)):
            return None
        best = None
        for k in range(count.value):
            x, y, w, h, border, depth, r = cint(), cint(), uint(), uint(), uint(), uint(), ulong()
            x11.XGetGeometry(display, children[k], ctypes.byref(r), ctypes.byref(x), ctypes.byref(y),
                             ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
            if w.value >= 320 and h.value >= 200 and (best is None or w.value * h.value > best[2] * best[3]):
                best = (x.value, y.value, w.value, h.value)
        if children:
            x11.XFree(children)
        return best

    end = time.monotonic() + wait
    window = largest_window()
    while window is None and time.monotonic() < end:
        time.sleep(0.1)
        window = largest_window()
    if window is None:
        print("x_keys: no window appeared", file=sys.stderr)
        return 1
    x, y, w, h = window
    xtst.XTestFakeMotionEvent(display, -1, x + w // 2, y + h // 2, 0)
    x11.XFlush(display)
    for name in keys:
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
        if not code:
            print("x_keys: no key named %s" % name, file=sys.stderr)
            return 2
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        x11.XFlush(display)
        time.sleep(0.05)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
        time.sleep(gap)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
