// SPDX-License-Identifier: MIT
#include "modules/movie/VideoRecorder.h"

#include "Version.h"
#include "base/CliError.h"
#include "files/OutputFile.h"
#include "files/TemporaryFiles.h"
#include "model/CBowlWorld.h"
#include "modules/ModuleInterface.h"
#include "modules/ModuleLibrary.h"
#include "modules/movie/FrameFiles.h"
#include "modules/movie/FrameQueue.h"
#include "modules/movie/MovieEncoder.h"
#include "modules/movie/VideoFormat.h"
#include "run/SceneImage.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace pelloria {

// A movie's frames per second as a fraction.
struct Rate {
    int Numerator;
    int Denominator;
};

namespace {

// Frames in flight between the run and one worker; each further worker holds one more.
constexpr std::size_t QUEUE_FRAMES = 4;

Rate FrameRate(const VideoRecorder::Options& options, std::int32_t stepInterval)
{
    // A rate given by the user wins, and the step interval then plays no part.
    if (options.Fps) {
        return {static_cast<int>(*options.Fps), 1};
    }
    const std::int64_t period = static_cast<std::int64_t>(stepInterval) * options.Every;
    // A period of a second or more gives one frame per second. A zero period must not reach the
    // division below, as it would give a zero denominator.
    if (period <= 0 || period >= 1000) {
        return {1, 1};
    }
    // Reduces the fraction: a step interval of 20 with every 3rd step gives a period of 60, a
    // divisor of 20 and so 50/3 frames per second.
    const auto divisor = static_cast<int>(std::gcd(std::int64_t{1000}, period));
    return {1000 / divisor, static_cast<int>(period) / divisor};
}

} // namespace

VideoRecorder::VideoRecorder(const Options& options, SceneImage& image)
    : Settings(options), Image(image)
{
}

VideoRecorder::~VideoRecorder()
{
    // The workers use WorkersLock and WorkerError, which are destroyed before Workers, so the
    // threads must be joined before any member goes.
    Stop();
}

std::int64_t VideoRecorder::FrameCount(std::int64_t steps, std::int64_t every)
{
    // Counts the picture after the seeding, each multiple of `every`, and the last step if it is
    // not a multiple: 10 steps with every 4th give steps 0, 4, 8 and 10, so 2 + 1 + 1 = 4. `every`
    // must not be zero.
    return steps / every + 1 + (steps % every != 0 ? 1 : 0);
}

void VideoRecorder::Open()
{
    if (Settings.VideoPath) {
        VideoOutput = std::make_unique<OutputFile>("--video", *Settings.VideoPath);
        VideoOutput->Open();
        // Loaded now, so that a missing or mismatched module fails before any work.
        MovieModule = std::make_unique<ModuleLibrary>(PELLORIA_MOVIE_MODULE, "--video");
    }
    if (Settings.FramesDir) {
        Frames = std::make_unique<FrameFiles>(*Settings.FramesDir);
        Frames->Open();
    }
}

bool VideoRecorder::WantsFrame(std::int64_t step, bool last)
{
    // Step 0 passes the modulus test, which gives the picture after the seeding. A last step that
    // is also a multiple yields one frame, as FrameCount assumes.
    return step % Settings.Every == 0 || last;
}

// Runs at the first painted frame, because the buffer size comes from the picture and the default
// rate from the world. An unknown hardware thread count of 0 becomes one worker; 8 threads with
// PNG files give a queue of 4 + 8 - 1 = 11 buffers.
void VideoRecorder::Start(const CBowlWorld& world)
{
    const RasterImage& picture = Image.Pixels();
    Width = picture.Width();
    Height = picture.Height();
    Stride = static_cast<int>(picture.Stride());
    if (VideoOutput) {
        // The encoder is set before the first worker starts, so the workers can read the pointer
        // without a lock.
        OpenMovie(FrameRate(Settings, world.StepInterval));
    }
    // PNG compression is the slow part; a movie alone is encoded in order by one.
    const std::size_t workers =
        Frames ? std::max<std::size_t>(1, std::thread::hardware_concurrency()) : 1;
    // swscale's SIMD code may read a little past the last row.
    Queue = std::make_unique<FrameQueue>(QUEUE_FRAMES + workers - 1,
                                         static_cast<std::size_t>(Stride) *
                                                 static_cast<std::size_t>(Height) +
                                             MovieEncoder::InputPadding);
    // Fewer frame writers than cores are slower, not wrong; none cannot go on.
    for (std::size_t i = 0; i < workers; ++i) {
        if (!Workers.Start([this] { Work(); })) {
            break;
        }
    }
    if (Workers.Count() == 0) {
        throw CliError(std::string(VideoOutput ? "--video" : "--frames") +
                       ": cannot start a thread to write the frames (" + Workers.Refusal() + ")");
    }
    // Kept for ShortOfWriters, which may be asked long after the threads have started.
    WritersWanted = workers;
    WritersStarted = Workers.Count();
    WritersRefusal = Workers.Refusal();
}

std::string VideoRecorder::ShortOfWriters() const
{
    if (WritersStarted >= WritersWanted) {
        return "";
    }
    // A movie alone wants one worker, and Start throws when none starts, so a shortfall arises
    // only with PNG files and the text can name --frames.
    return "--frames: only " + std::to_string(WritersStarted) + " of the " +
           std::to_string(WritersWanted) + " frame writers could start (" + WritersRefusal +
           "); the frames were written, more slowly";
}

void VideoRecorder::OpenMovie(const Rate& rate)
{
    const auto open = PELLORIA_MODULE_ENTRY(*MovieModule, PelloriaOpenMovie);
    // The optional is dereferenced unchecked, so the path must already be known to have one of the
    // endings in the table.
    const VideoFormat format = *VideoFormat::FromPath(VideoOutput->Path());
    try {
        // libav opens the temporary file anew by its name.
        const TemporaryFiles::Hold hold;
        Encoder.reset(
            open({format.Kind, std::string(format.Ending), std::string(format.Muxer),
                  VideoOutput->StagedPath(), Width, Height, rate.Numerator, rate.Denominator}));
    } catch (const std::runtime_error& error) {
        VideoOutput->Fail(error.what());
    }
}

// Copies the picture into a queue buffer, so that the run can paint the next one while the workers
// still encode this one.
void VideoRecorder::OnPainted(std::int64_t, const CBowlWorld& world)
{
    if (!Queue) {
        Start(world);
    }
    FrameQueue::Buffer* buffer = Queue->Acquire();
    // No buffer is taken to mean that a failing worker stopped the queue. This is how its error
    // reaches the run before Finish.
    if (buffer == nullptr) {
        RethrowWorkerError();
    }
    const RasterImage& picture = Image.Pixels();
    // Copies whole rows including their padding. The buffers were sized from the first picture, so
    // later ones must not be larger.
    std::memcpy(buffer->data(), picture.Data(),
                picture.Stride() * static_cast<std::size_t>(picture.Height()));
    Queue->Push(buffer);
}

template <typename Call> void VideoRecorder::Encode(Call call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        VideoOutput->Fail(error.what());
    }
}

// The loop of each worker: take a picture, add it to the movie in turn, write its PNG file, give
// the buffer back. A picture without data ends the loop.
void VideoRecorder::Work()
{
    try {
        for (;;) {
            const FrameQueue::Picture picture = Queue->Pop();
            if (picture.Data == nullptr) {
                return;
            }
            if (Encoder) {
                // Workers may reach this point out of order. Waiting for the picture's index keeps
                // the movie in sequence and lets one thread at a time use the encoder.
                if (!Queue->AwaitTurn(picture.Index)) {
                    return;
                }
                Encode([&] { Encoder->Add(picture.Data->data(), Stride); });
                // The turn ends before the PNG file is written, so that other workers can encode
                // while this one compresses.
                Queue->EndTurn();
            }
            if (Frames) {
                Frames->Write(picture.Index, picture.Data->data(), Width, Height, Stride);
            }
            // The buffer goes back only after both uses, since OnPainted may then fill it with
            // another picture.
            Queue->Release(picture.Data);
            CountDone();
        }
    } catch (...) {
        {
            // An exception leaving a thread would end the program, so it is kept here for
            // RethrowWorkerError. A later failure does not replace the first.
            const std::lock_guard lock(WorkersLock);
            if (!WorkerError) {
                WorkerError = std::current_exception();
            }
        }
        // Comes after the error is stored, so that whoever finds the queue stopped also finds the
        // cause.
        Queue->Stop();
    }
}

void VideoRecorder::CountDone()
{
    // Holding the lock during the callback keeps the calls apart and the counts rising; a slow
    // callback therefore delays the other workers.
    const std::lock_guard lock(WorkersLock);
    ++Done;
    if (FrameDoneCallback) {
        FrameDoneCallback(Done);
    }
}

void VideoRecorder::Stop()
{
    // Without workers there is nothing to join, and Queue may still be null if no frame was
    // painted.
    if (Workers.Count() > 0) {
        Queue->Stop();
        Queue->Close();
        Workers.Join();
    }
}

void VideoRecorder::RethrowWorkerError()
{
    // Once the workers are joined, WorkerError can be read without the lock.
    Stop();
    if (WorkerError) {
        std::rethrow_exception(WorkerError);
    }
}

void VideoRecorder::Finish()
{
    if (Workers.Count() > 0) {
        // Only closes the queue, where Stop also stops it, because the frames already queued are
        // still to be written.
        Queue->Close();
        Workers.Join();
    }
    // Must come before the encoder is finished, so that a movie with a failed frame is not
    // completed.
    RethrowWorkerError();
    if (Encoder) {
        Encode([&] { Encoder->Finish(); });
    }
    Encoder.reset();
}

std::vector<OutputTarget*> VideoRecorder::Outputs() const
{
    // An entry is null when that output was not asked for. The recorder keeps ownership of both.
    return {VideoOutput.get(), Frames ? &Frames->Output() : nullptr};
}

} // namespace pelloria
