/*
 * Passes each frame through unchanged until F12 is pressed, then hands back a copy carrying the
 * result line until its time runs out. The shot is taken before anything is drawn, and the copy is
 * refreshed from the current frame on every call, so the game keeps moving beneath the line.
 */
#include "display/ScreenshotKey.h"

#include "display/ScreenshotWriter.h"

namespace {

constexpr int NOTICE_TOP = 4;       // pixels from the top of the picture
constexpr int NOTICE_PADDING = 3;   // pixels of dark band around the text

}   // namespace

ScreenshotKey::ScreenshotKey() : notice(), noticeEnd(0), shown() {}

const BITMAP* ScreenshotKey::picture(const BITMAP* frame, int presses, const std::string& folder,
                                     long long nowMs)
{
    // The shot first, of the frame as the game drew it.
    if (presses > 0) {
        notice = ScreenshotWriter::take(frame, folder);
        noticeEnd = nowMs + NOTICE_MS;
    }
    if (notice.empty() || nowMs >= noticeEnd) {
        notice.clear();
        shown.reset();
        return frame;
    }
    if (!shown || shown->w != frame->w || shown->h != frame->h)
        shown.reset(
            create_bitmap_ex(bitmap_color_depth(const_cast<BITMAP*>(frame)), frame->w, frame->h));
    // Without memory for the copy only the notice is lost; the shot has already been taken.
    if (!shown)
        return frame;
    BITMAP* copy = shown.get();
    blit(const_cast<BITMAP*>(frame), copy, 0, 0, 0, 0, frame->w, frame->h);
    const int depth = bitmap_color_depth(copy);
    const int width = text_length(font, notice.c_str());
    const int x = (copy->w - width) / 2;
    // rectfill includes both corners, hence the - 1: text 100 pixels wide gets a band of 106.
    rectfill(copy, x - NOTICE_PADDING, NOTICE_TOP - NOTICE_PADDING, x + width + NOTICE_PADDING - 1,
             NOTICE_TOP + text_height(font) + NOTICE_PADDING - 1, makecol_depth(depth, 0, 0, 0));
    textout_ex(copy, font, notice.c_str(), x, NOTICE_TOP, makecol_depth(depth, 255, 255, 255), -1);
    return copy;
}
