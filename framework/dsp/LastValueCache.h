#pragma once

/**
    What a costly, pure computation gave for the inputs it was last given (in
    `slots` places, replaced in turn), so that settings which hold still from
    block to block are worked out once. Inputs compare with ==: a NaN input never
    matches and is worked out anew, and inputs that compare equal must give the
    same result (as -0.0 and 0.0 do for the conversions it serves).

    No allocation; one owner, not thread-safe. Audio-thread safe when compute is.
*/
template <typename Input, typename Result, int slots = 1>
class LastValueCache
{
public:
    static_assert (slots >= 1, "a cache needs a slot");

    /** The result for `input`: a kept one, or compute (input) kept in the next slot. */
    template <typename Compute>
    const Result& get (const Input& input, Compute&& compute)
    {
        for (auto& entry : entries)
            if (entry.valid && entry.input == input)
                return entry.result;

        auto& entry = entries[next];
        next = (next + 1) % slots;
        entry.result = compute (input);
        entry.input = input;
        entry.valid = true;
        return entry.result;
    }

    /** Forgets every kept result. */
    void clear()
    {
        for (auto& entry : entries)
            entry.valid = false;
    }

private:
    struct Entry
    {
        Input input {};
        Result result {};
        bool valid = false;
    };

    Entry entries[slots];
    int next = 0;
};
