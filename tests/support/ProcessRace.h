#pragma once

#if ! defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

/** Child processes that act at the same moment, round after round, as instances in several
    hosts would. Each child builds its own state once (after the fork), then takes one step
    each time the parent starts a round and answers whether the step succeeded. POSIX only;
    the parent's thread only. */
class ProcessRace
{
public:
    /** One child's step; true when it succeeded. */
    using Step = std::function<bool()>;

    /** Forks `count` children; child i runs makeStep (i) once, then its step once a round. */
    ProcessRace (int count, const std::function<Step (int child)>& makeStep)
    {
        int answerPipe[2];
        if (::pipe (answerPipe) != 0)
            return;

        for (int child = 0; child < count; ++child)
        {
            int goPipe[2];
            if (::pipe (goPipe) != 0)
                break;

            const auto pid = ::fork();

            if (pid == 0)
            {
                ::close (goPipe[1]);
                ::close (answerPipe[0]);
                runChild (makeStep (child), goPipe[0], answerPipe[1]);
            }

            ::close (goPipe[0]);

            if (pid < 0)
            {
                ::close (goPipe[1]);
                break;
            }

            children.push_back (pid);
            go.push_back (goPipe[1]);
        }

        ::close (answerPipe[1]);
        answers = answerPipe[0];
        alive = (int) children.size() == count;
    }

    ~ProcessRace() { finish(); }

    /** Starts a round and waits for every answer; false once a child is gone. */
    bool runRound (int& succeeded)
    {
        for (auto descriptor : go)
            alive = alive && ::write (descriptor, "g", 1) == 1;

        for (size_t answer = 0; answer < go.size() && alive; ++answer)
        {
            char result = 0;
            alive = ::read (answers, &result, 1) == 1;
            succeeded += result == 'y' ? 1 : 0;
        }

        return alive;
    }

    /** Ends the children; true when every one of them ran every round and exited normally. */
    bool finish()
    {
        for (auto descriptor : go)
            ::close (descriptor);

        go.clear();

        for (auto child : children)
        {
            int status = 0;
            alive = alive && ::waitpid (child, &status, 0) == child && WIFEXITED (status) && WEXITSTATUS (status) == 0;
        }

        children.clear();

        if (answers >= 0)
            ::close (answers);

        answers = -1;
        return alive;
    }

private:
    [[noreturn]] static void runChild (const Step& step, int goDescriptor, int answerDescriptor)
    {
        char token = 0;

        while (::read (goDescriptor, &token, 1) == 1)
        {
            const char answer = step() ? 'y' : 'n';

            if (::write (answerDescriptor, &answer, 1) != 1)
                break;
        }

        ::_exit (0);
    }

    std::vector<pid_t> children;
    std::vector<int> go;
    int answers = -1;
    bool alive = false;
};
#endif
