#pragma once

namespace mivora::engine {

// The one backend piece of a kind that is in use (the window's clipboard, the page's URL opener,
// the font renderer, ...). A host installs its own when it starts and takes it away when it
// ends; only the piece still installed may take itself away, so a host that ends after its
// successor started never leaves the successor without one.
template <class Piece> class Installed {
public:
    static Piece* Get() { return Slot(); }
    static void Install(Piece* piece) { Slot() = piece; }
    static void Uninstall(Piece* piece) {
        if (Slot() == piece) {
            Slot() = nullptr;
        }
    }

private:
    static Piece*& Slot() {
        static Piece* piece = nullptr;
        return piece;
    }
};

} // namespace mivora::engine
