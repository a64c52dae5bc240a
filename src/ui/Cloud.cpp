#include "ui/Cloud.h"

#include <cstdlib>

#include "app/Constants.h"

namespace {

const double DRIFT_SPEED = 40.0;
// Past this x the whole 320-wide frame has left the canvas on the left.
const double GONE_X = -320.0;

} // namespace

Cloud::Cloud() : mAlive(false), mFrame(0), mSheet(nullptr), mPos() {}

Cloud::~Cloud()
{
    // The sheet belongs to the backdrop.
    mSheet = nullptr;
}

bool Cloud::init(UTexture* sheet)
{
    mSheet = sheet;
    mAlive = true;
    // Starts well beyond the right edge, somewhere in the top quarter of the canvas.
    mPos.x = BASE_SIZE.x + 600.0;
    mPos.y = rand() % static_cast<int>(BASE_SIZE.y / 4.0);
    mFrame = rand() % 4;
    return mSheet != nullptr;
}

void Cloud::update(double dt)
{
    if (!mAlive) return;
    mPos.x -= DRIFT_SPEED * dt;
    if (mPos.x < GONE_X) mAlive = false;
}
