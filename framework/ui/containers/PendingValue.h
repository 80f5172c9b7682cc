#pragma once

#include <atomic>
#include <optional>

/** Hands a value from a parameter listener (any thread, the audio thread
    included) to the message thread's refresh. Lock-free and allocation-free.
    The flag is exchanged before the value is read, so a value that arrives
    while refresh applies the previous one stays pending for the next tick. */
template <typename T>
class PendingValue
{
  public:
  /** Any thread: stores the value, then raises the flag. */
  void post (T newValue) noexcept
  {
    value.store (newValue, std::memory_order_relaxed);
    pending.store (true, std::memory_order_release);
  }

  /** Message thread: the latest posted value when one is pending, clearing the flag. */
  std::optional<T> take() noexcept
  {
    if (! pending.exchange (false, std::memory_order_acquire))
      return std::nullopt;

    return value.load (std::memory_order_relaxed);
  }

  bool isPending() const noexcept { return pending.load (std::memory_order_relaxed); }

  /** The last posted value, whether or not it was taken. */
  T latest() const noexcept { return value.load (std::memory_order_relaxed); }

  private:
  std::atomic<T> value {};
  std::atomic<bool> pending { false };
};
