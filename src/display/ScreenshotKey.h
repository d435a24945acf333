// ScreenshotKey: what F12 does between the finished frame and the screen.
// The shot is taken of the game's own frame (ScreenshotWriter), and the
// player is told how it went by a short line ("saved <name>", "screenshot
// failed: <reason>") at the top of the picture for NOTICE_MS. The line is
// drawn onto a copy of the frame that is presented in its place, never into
// the frame itself, so a shot taken while it shows is the game's picture
// alone, and the game's next frame knows nothing of it.
#pragma once

#include <allegro.h>
#include <memory>
#include <string>

class ScreenshotKey {
public:
    static constexpr long long NOTICE_MS = 2000;

    ScreenshotKey();

    // One frame at `nowMs` (a steady clock) after `presses` of F12: one shot
    // into `folder` when there were any. Returns the picture to present:
    // `frame` itself, or while a notice shows, the copy with it drawn on.
    const BITMAP* picture(const BITMAP* frame, int presses, const std::string& folder,
                          long long nowMs);

    std::string notice;    // the line shown; empty once it has gone
    long long noticeEnd;   // ms on the clock of picture()

private:
    // The library cannot destroy a bitmap once it has ended (allegro_exit
    // comes before the display goes at the end of a run): a copy that is
    // still held then goes with the process.
    struct Destroy {
        void operator()(BITMAP* bitmap) const
        {
            if (system_driver)
                destroy_bitmap(bitmap);
        }
    };
    // The frame with the notice on it, made for each notice and dropped
    // when it has gone.
    std::unique_ptr<BITMAP, Destroy> shown;
};
