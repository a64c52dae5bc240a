// The cost of the game's update, its drawing and a whole frame, on the menu and on a busy run at each
// window size, beside a bare SDL floor that draws the same rectangles with no game behind them.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRig.h"
#include "DrawRecorder.h"

namespace {

// The frame budget of a 60 Hz display.
const double FRAME_BUDGET_S = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

// The main thread's own CPU time: the machine is shared, and time spent waiting for a core is not the
// frame's cost. The software renderer draws on this thread alone. Wall time is kept as a counter.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct FrameTimer {
    double cpu = 0.0;
    double wall = 0.0;

    template <class Body>
    double time(Body body)
    {
        const auto wallStart = Clock::now();
        const double cpuStart = threadSeconds();
        body();
        const double spent = threadSeconds() - cpuStart;
        wall += std::chrono::duration<double>(Clock::now() - wallStart).count();
        cpu += spent;
        return spent;
    }

    void report(benchmark::State& state) const
    {
        state.counters["budget_pct"] =
            benchmark::Counter(100.0 * cpu / FRAME_BUDGET_S, benchmark::Counter::kAvgIterations);
        state.counters["wall_us"] = benchmark::Counter(wall * 1e6, benchmark::Counter::kAvgIterations);
    }
};

BenchRig& rig()
{
    static BenchRig instance;
    return instance;
}

const DrawList& scenes()
{
    static const DrawList list = recordScenes(rig());
    return list;
}

// The floor: a window and renderer made the way the game makes its own, the same pictures and texts,
// and per frame the event poll, the clear, the recorded rectangles and the present.
class Floor {
public:
    explicit Floor(const DrawScene& scene) : mScene(scene)
    {
        mWindow = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scene.width, scene.height,
                                   SDL_WINDOW_SHOWN);
        if (mWindow != nullptr)
            mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        mReady = mRenderer != nullptr && mPainter.load(mRenderer, scenes());
    }

    ~Floor()
    {
        mPainter.free();
        if (mRenderer != nullptr) SDL_DestroyRenderer(mRenderer);
        if (mWindow != nullptr) SDL_DestroyWindow(mWindow);
    }

    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    bool ready() const { return mReady; }

    void frame()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {}
        mPainter.draw(mScene);
        SDL_RenderPresent(mRenderer);
    }

private:
    const DrawScene& mScene;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    FloorPainter mPainter;
    bool mReady = false;
};

enum class Part { Update, Render, Frame };

void gameBenchmark(benchmark::State& state, Part part, bool run, SizeChoice size)
{
    BenchRig& r = rig();
    if (!r.ready()) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    scenes(); // recorded before any timing, so the first benchmark does not pay for it
    if (run) {
        if (!r.buildBusyRun(size)) {
            state.SkipWithError("the busy run did not come together");
            return;
        }
    } else {
        r.showMenu(size);
    }
    // The floor draws the same frame right after each of the game's, so both meet the same load on
    // this shared machine and their ratio holds even when the absolute figures wander.
    std::unique_ptr<Floor> floor;
    if (part == Part::Frame) {
        const DrawScene* scene = scenes().find(run ? "run" : "menu", r.width());
        if (scene != nullptr) floor = std::make_unique<Floor>(*scene);
        if (floor == nullptr || !floor->ready()) {
            state.SkipWithError("the floor could not start");
            return;
        }
    }
    // Drawing changes nothing, so only update and the whole frame need the slope rebuilt now and then.
    const bool rebuilds = run && part != Part::Render;
    int sinceBuild = 0;
    FrameTimer timer;
    FrameTimer floorTimer;
    recorder::resetDrawnArea();
    for (auto _ : state) {
        if (rebuilds && sinceBuild == BenchRig::BUSY_FRAMES) {
            if (!r.buildBusyRun(size)) {
                state.SkipWithError("the busy run did not come together");
                break;
            }
            sinceBuild = 0;
        }
        state.SetIterationTime(timer.time([&] {
            switch (part) {
            case Part::Update: r.step(); break;
            case Part::Render: r.render(); break;
            case Part::Frame: r.frame(); break;
            }
        }));
        if (floor != nullptr) floorTimer.time([&] { floor->frame(); });
        ++sinceBuild;
    }
    timer.report(state);
    if (part == Part::Render) {
        const recorder::DrawnArea area = recorder::drawnArea();
        state.counters["copied_kpx"] = benchmark::Counter(area.copied / 1e3, benchmark::Counter::kAvgIterations);
        state.counters["blended_kpx"] = benchmark::Counter(area.blended / 1e3, benchmark::Counter::kAvgIterations);
    }
    if (floor != nullptr && floorTimer.cpu > 0.0) {
        state.counters["floor_pct"] =
            benchmark::Counter(100.0 * floorTimer.cpu / FRAME_BUDGET_S, benchmark::Counter::kAvgIterations);
        state.counters["x_floor"] = timer.cpu / floorTimer.cpu;
    }
}

// A change of window size fits every picture to the new size again. Its floor decodes every picture
// file once, one after another, with no shrinking: what the change would cost on one core if shrinking
// were free. Wall time, since the change works on two threads.
void sizeChangeBenchmark(benchmark::State& state)
{
    BenchRig& r = rig();
    if (!r.ready()) {
        state.SkipWithError(r.error().c_str());
        return;
    }
    scenes();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("assets"))
        if (entry.path().extension() == ".png") files.push_back(entry.path().string());
    r.showMenu(Small);
    SizeChoice next = Medium;
    double floorWall = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        r.showMenu(next);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next = next == Small ? Medium : Small;

        const auto floorStart = Clock::now();
        for (const std::string& file : files) SDL_FreeSurface(IMG_Load(file.c_str()));
        floorWall += std::chrono::duration<double>(Clock::now() - floorStart).count();
    }
    state.counters["floor_ms"] = benchmark::Counter(floorWall * 1e3, benchmark::Counter::kAvgIterations);
}

std::string decodeSummary()
{
    std::string repeated;
    for (const auto& entry : recorder::pictureDecodes())
        if (entry.second > 1) repeated += entry.first + " x" + std::to_string(entry.second) + " ";
    return repeated.empty() ? "each once" : repeated;
}

void registerAll()
{
    const bool screens[] = {false, true};
    for (bool run : screens) {
        for (SizeChoice size : WINDOW_SIZES) {
            const std::string suffix = std::string(run ? "run" : "menu") + "/" + sizeName(size);
            benchmark::RegisterBenchmark(("Update/" + suffix).c_str(), gameBenchmark, Part::Update, run, size)
                ->UseManualTime();
            benchmark::RegisterBenchmark(("Render/" + suffix).c_str(), gameBenchmark, Part::Render, run, size)
                ->UseManualTime();
            benchmark::RegisterBenchmark(("Frame/" + suffix).c_str(), gameBenchmark, Part::Frame, run, size)
                ->UseManualTime();
        }
    }
    benchmark::RegisterBenchmark("SizeChange/small-medium", sizeChangeBenchmark)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    if (rig().ready()) {
        scenes();
        benchmark::AddCustomContext("pictures decoded", decodeSummary());
        benchmark::AddCustomContext("renderer", "software, on the dummy video driver");
        benchmark::AddCustomContext("time", "main-thread CPU time per frame (wall time in wall_us)");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
