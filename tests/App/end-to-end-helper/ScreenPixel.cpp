// The X screen as a person meets it: one pixel's colour, a patch's shade,
// the pointer moved and keys pressed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <vector>

int pixel(int x, int y)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    const unsigned long value = XGetPixel(image, 0, 0);
    std::printf("%lu %lu %lu\n", (value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

// The shade of the 8x8 patch from X, Y: "LIGHTNESS SPREAD", the mean of its
// pixels' lightness (the larger and smaller channel's mean, 0-255) and the
// difference between its lightest and darkest pixel. A window that has drawn
// its background shows an even patch there; before its first frame the
// patch shows what lay beneath (the root window's weave, or black).
int shade(int x, int y)
{
    constexpr int side = 8;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, side, side, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    int sum = 0;
    int lightest = 0;
    int darkest = 255;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const unsigned long value = XGetPixel(image, column, row);
            const int channels[] = { int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff) };
            int high = channels[0];
            int low = channels[0];
            for (int channel : channels) {
                high = channel > high ? channel : high;
                low = channel < low ? channel : low;
            }
            const int lightness = (high + low) / 2;
            sum += lightness;
            lightest = lightness > lightest ? lightness : lightest;
            darkest = lightness < darkest ? lightness : darkest;
        }
    }
    std::printf("%d %d\n", sum / (side * side), lightest - darkest);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

// Moves the pointer to X, Y through XTEST, as a hand on the mouse would: the
// display counts it as the user's input.
int move(int x, int y)
{
    Display *display = XOpenDisplay(nullptr);
    void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!display || !xtest) {
        std::fprintf(stderr, "no display or no libXtst.so.6\n");
        return 1;
    }
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    auto motion = reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent"));
    if (!motion)
        return 1;
    motion(display, -1, x, y, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// Presses and releases a key with modifiers through XTEST, as a keyboard
// would, with the pointer moved to X, Y first (without a window manager the
// window under the pointer takes the keys). `combo` is like "ctrl+w",
// "ctrl+comma" or "Escape": modifiers, then a keysym name.
int key(int x, int y, const char *combo)
{
    Display *display = XOpenDisplay(nullptr);
    void *xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (!display || !xtest) {
        std::fprintf(stderr, "no display or no libXtst.so.6\n");
        return 1;
    }
    using Motion = int (*)(Display *, int, int, int, unsigned long);
    using Key = int (*)(Display *, unsigned int, int, unsigned long);
    auto motion = reinterpret_cast<Motion>(dlsym(xtest, "XTestFakeMotionEvent"));
    auto press = reinterpret_cast<Key>(dlsym(xtest, "XTestFakeKeyEvent"));
    if (!motion || !press)
        return 1;
    motion(display, -1, x, y, 0);
    XSync(display, False);
    // Without a window manager nobody gives the window under the pointer
    // the keyboard (a closed window leaves it with the root): give it here,
    // as a click to focus would. The server hands the window its focus
    // before the keys below, and the application reads both in that order.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(
            display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)
        && child != 0) {
        XSetInputFocus(display, child, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    std::vector<KeyCode> codes;
    std::string rest(combo);
    for (;;) {
        const std::size_t plus = rest.find('+');
        std::string name = rest.substr(0, plus);
        if (name == "ctrl")
            name = "Control_L";
        else if (name == "shift")
            name = "Shift_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) {
            std::fprintf(stderr, "no key %s\n", name.c_str());
            return 1;
        }
        codes.push_back(XKeysymToKeycode(display, sym));
        if (plus == std::string::npos)
            break;
        rest = rest.substr(plus + 1);
    }
    for (KeyCode code : codes)
        press(display, code, True, 20);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        press(display, *code, False, 20);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
