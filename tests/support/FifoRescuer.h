#pragma once

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

/** Guards a step that must never wait on a FIFO. When the step is not over
    within the bound, it opens the FIFOs for writing again and again: a reader
    blocked in open() gets through to an empty read, so a build that waits on
    a FIFO fails the test (wasNeeded) instead of hanging the run. */
class FifoRescuer
{
public:
    explicit FifoRescuer (std::vector<juce::File> fifosToOpen, std::chrono::seconds bound = std::chrono::seconds (20))
        : fifos (std::move (fifosToOpen)),
          thread ([this, bound]
                  {
                      std::unique_lock<std::mutex> hold (lock);

                      if (finished.wait_for (hold, bound, [this] { return done; }))
                          return;

                      needed = true;

                      while (! done)
                      {
                          hold.unlock();

                          for (const auto& fifo : fifos)
                              if (const auto descriptor = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); descriptor >= 0)
                                  ::close (descriptor);

                          hold.lock();
                          finished.wait_for (hold, std::chrono::milliseconds (1), [this] { return done; });
                      } })
    {
    }

    ~FifoRescuer() { finish(); }

    /** Ends the guard (waiting for its thread); true when the step needed no help. */
    bool finish()
    {
        {
            const std::lock_guard<std::mutex> hold (lock);
            done = true;
        }

        finished.notify_all();

        if (thread.joinable())
            thread.join();

        return ! needed;
    }

private:
    std::vector<juce::File> fifos;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool needed = false;
    std::thread thread;
};
#endif
