#pragma once
// One instance per window class, created on first use. A window closed with
// its close box is destroyed (WA_DeleteOnClose) and the next use creates a
// fresh one; QPointer notices the destruction. Every window is kept on the
// screen whenever it is shown.
#include <QPointer>

#include "app/OnScreen.h"

template <class W>
class WindowInstance {
public:
    // The instance, created and shown when none exists.
    static W* shown() {
        const bool fresh = ptr_.isNull();
        W* w = get();
        if (fresh) w->show();
        return w;
    }
    // The instance, created without being shown when none exists.
    static W* get() {
        if (!ptr_) {
            ptr_ = new W();
            keepOnScreen(ptr_);
            ptr_->Event_Open();
        }
        return ptr_;
    }
    // The instance if one exists, without creating it.
    static W* existing() { return ptr_; }

private:
    static inline QPointer<W> ptr_;
};
