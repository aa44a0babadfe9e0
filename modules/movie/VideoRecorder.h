// SPDX-License-Identifier: MIT
#pragma once

#include "base/WorkerThreads.h"
#include "run/PaintObserver.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pelloria {

class FrameFiles;
class FrameQueue;
class OutputFile;
class OutputTarget;
class SceneImage;
class ModuleLibrary;
class MovieEncoder;
struct Rate;

// Makes frames of a run: the window's picture after the seeding, after every K-th
// step and after the last step, painted onto `image`. While the run goes on, worker
// threads encode them into a movie and/or write them as PNG files, holding only a
// few frames: one worker for a movie alone, as many as the machine has threads for
// PNG files, which then take turns to add their frames to a movie in order. On
// failure or destruction nothing stays.
class VideoRecorder : public PaintObserver {
public:
    struct Options {
        std::optional<std::string> VideoPath;
        std::optional<std::string> FramesDir;
        std::int64_t Every = 1;
        // Frames per second; by default 1000 / step-interval / Every, at least 1.
        std::optional<std::int64_t> Fps;
        std::int64_t Steps = 0;
    };
    // Called on a worker thread, one call at a time, with the number of frames done.
    using FrameDone = std::function<void(std::int64_t)>;

    VideoRecorder(const Options& options, SceneImage& image);
    ~VideoRecorder() override;
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    // Creates the temporary outputs, so that a bad path fails before any work.
    void Open();
    // Before the run.
    void OnFrameDone(FrameDone callback) { FrameDoneCallback = std::move(callback); }

    bool WantsFrame(std::int64_t step, bool last) override;
    void OnPainted(std::int64_t step, const CBowlWorld& world) override;

    // Waits for the worker and finishes the movie.
    void Finish();
    // A line saying that fewer frame writers started than the machine has threads
    // for, and why; empty when all started. The frames are whole either way.
    std::string ShortOfWriters() const;
    // The outputs, which the caller commits with the run's others after Finish.
    std::vector<OutputTarget*> Outputs() const;

    static std::int64_t FrameCount(std::int64_t steps, std::int64_t every);

private:
    void Start(const CBowlWorld& world);
    void OpenMovie(const Rate& rate);
    // Runs an encoder call; its failure becomes the movie output's.
    template <typename Call> void Encode(Call call);
    void Work();
    void CountDone();
    void Stop();
    void RethrowWorkerError();

    Options Settings;
    SceneImage& Image;
    FrameDone FrameDoneCallback;
    std::unique_ptr<OutputFile> VideoOutput;
    std::unique_ptr<FrameFiles> Frames;
    // The encoder's code lives in the module, which must outlast it.
    std::unique_ptr<ModuleLibrary> MovieModule;
    std::unique_ptr<MovieEncoder> Encoder;
    std::unique_ptr<FrameQueue> Queue;
    WorkerThreads Workers;
    std::mutex WorkersLock;
    // The first failure of a worker; the others stop without theirs.
    std::exception_ptr WorkerError;
    std::int64_t Done = 0;
    std::size_t WritersWanted = 0;
    std::size_t WritersStarted = 0;
    std::string WritersRefusal;
    int Width = 0;
    int Height = 0;
    int Stride = 0;
};

} // namespace pelloria
