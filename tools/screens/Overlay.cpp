#include "Overlay.h"

#include "app/Constants.h"
#include "world/Projection.h"
#include "world/SlopeContact.h"

namespace {

// The lanes are drawn well beyond both canvas edges so they cross the whole picture.
const double LANE_FROM_X = -400.0;
const double LANE_TO_X = 2800.0;
// The stream hurts across the whole slope; its band is drawn over this stretch of world y.
const double SLOPE_FROM_Y = -150.0;
const double SLOPE_TO_Y = 1700.0;
// Trees hurt at any height; the marks at the ends of their span are drawn this tall.
const double TREE_MARK_HEIGHT = 120.0;

struct Pen {
    SDL_Renderer* renderer;
    Vec3 windowSize;

    void colour(Uint8 r, Uint8 g, Uint8 b) const { SDL_SetRenderDrawColor(renderer, r, g, b, 255); }

    // A straight world segment: the view is linear, so its projection is a straight line too.
    void line(const Vec3& a, const Vec3& b) const
    {
        const Vec3 p = canvasToWindow(project(a), windowSize);
        const Vec3 q = canvasToWindow(project(b), windowSize);
        // Two pixels thick, so the line still shows on the smallest window.
        for (int dy = 0; dy < 2; ++dy)
            SDL_RenderDrawLine(renderer, static_cast<int>(p.x), static_cast<int>(p.y) + dy, static_cast<int>(q.x),
                               static_cast<int>(q.y) + dy);
    }

    // A span along the fall line at one height, with short upright ticks at both ends.
    void span(double x0, double x1, double y, double z, double tick) const
    {
        line(Vec3(x0, y, z), Vec3(x1, y, z));
        line(Vec3(x0, y, z), Vec3(x0, y, z + tick));
        line(Vec3(x1, y, z), Vec3(x1, y, z + tick));
    }
};

void drawLanes(const Pen& pen)
{
    pen.colour(220, 0, 200);
    for (const Vec3& lane : {PLAYER_LANE_0, PLAYER_LANE_1, PLAYER_LANE_2})
        pen.line(Vec3(LANE_FROM_X, lane.y, 0.0), Vec3(LANE_TO_X, lane.y, 0.0));
}

void drawRider(const Pen& pen, const GPlayer* rider)
{
    const Vec3 p = rider->getPos();
    pen.colour(0, 0, 0);
    pen.line(Vec3(p.x, p.y, 0.0), p);
    pen.line(Vec3(p.x - 20, p.y, p.z), Vec3(p.x + 20, p.y, p.z));
    pen.line(Vec3(p.x, p.y - 20, p.z), Vec3(p.x, p.y + 20, p.z));
}

void drawObjects(const Pen& pen, const UGame& game)
{
    pen.colour(230, 30, 30);
    for (const GRock* rock : game.getRocks()) {
        const double half = halfPictureWidth(rock->mTexture);
        pen.span(rock->mPos.x - half, rock->mPos.x + half, rock->mPos.y, 0.0, GRock::CLEAR_HEIGHT);
        pen.line(Vec3(rock->mPos.x - half, rock->mPos.y, GRock::CLEAR_HEIGHT),
                 Vec3(rock->mPos.x + half, rock->mPos.y, GRock::CLEAR_HEIGHT));
    }
    pen.colour(0, 120, 40);
    for (const GTree* tree : game.getTrees()) {
        const double half = halfPictureWidth(tree->mTexture);
        pen.span(tree->mPos.x - half, tree->mPos.x + half, tree->mPos.y, 0.0, TREE_MARK_HEIGHT);
    }
    for (const GRail* rail : game.getRails()) {
        const double half = halfPictureWidth(rail->mTexture);
        pen.colour(255, 140, 0);
        pen.span(rail->mPos.x - half, rail->mPos.x + half, rail->mPos.y, 0.0, GRail::GRIND_HEIGHT);
        pen.colour(255, 230, 0);
        pen.line(Vec3(rail->mPos.x - half, rail->mPos.y, GRail::GRIND_HEIGHT),
                 Vec3(rail->mPos.x + half, rail->mPos.y, GRail::GRIND_HEIGHT));
    }
    for (const GRamp* ramp : game.getRamps()) {
        const double length = ramp->length();
        pen.colour(150, 80, 0);
        pen.span(ramp->mPos.x - length, ramp->mPos.x + length, ramp->mPos.y, 0.0, 0.0);
        // The incline: the heights the ramp sets run straight from the snow to its lip across its middle half.
        pen.colour(255, 120, 0);
        pen.line(Vec3(ramp->mPos.x - length / 2, ramp->mPos.y, 0.0),
                 Vec3(ramp->mPos.x + length / 2, ramp->mPos.y, GRamp::TOP_HEIGHT));
    }
    pen.colour(0, 60, 255);
    for (const GStream* stream : game.getStreams()) {
        if (stream->mTexture == nullptr) continue;
        const double half = stream->halfSpan();
        for (double x : {stream->mPos.x - half, stream->mPos.x + half})
            pen.line(Vec3(x, SLOPE_FROM_Y, 0.0), Vec3(x, SLOPE_TO_Y, 0.0));
    }
}

} // namespace

void drawContactOverlay(SDL_Renderer* renderer, const UGame& game, const Vec3& windowSize)
{
    const Pen pen{renderer, windowSize};
    drawLanes(pen);
    drawObjects(pen, game);
    if (game.getPlayer() != nullptr) drawRider(pen, game.getPlayer());
}
