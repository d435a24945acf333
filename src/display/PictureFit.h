// PictureFit: where the game's picture (GamePicture) goes in a window or on a
// desktop of any size. The picture keeps its 4:3 shape, is as large as fits
// and sits centred, black around it. "Whole" keeps every game pixel an exact
// square block (the largest whole multiple that fits), "sharp" fills the
// height or width exactly and leaves the in-between scales to SharpScaler.
// A display smaller than the picture gets it scaled down in either mode, so
// nothing is ever cut off.
#pragma once

class PictureFit {
public:
    enum Mode { Sharp, Whole };

    int x;       // pixels from the display's left edge to the picture
    int y;       // pixels from the top
    int width;   // pixels the picture covers
    int height;
    int whole;   // the whole-number scale when there is one, else 0

    PictureFit(int x, int y, int width, int height, int whole);

    static PictureFit of(int displayW, int displayH, Mode mode);
    // The fit within at most maxW x maxH, centred in the larger display: a
    // window larger than any screen does not make a picture of its size.
    static PictureFit within(int displayW, int displayH, int maxW, int maxH, Mode mode);
    // The window size for --window (multiple 0: the largest whole multiple
    // that fits the work area, or the fitted size when not even 1x fits) and
    // --window=N.
    static void windowSize(int workW, int workH, int multiple, int* windowW, int* windowH);

    bool operator==(const PictureFit& other) const;
};
