/*
 * Gives tests canned HTTP replies on a loopback port, so code that fetches over the network can be
 * checked without leaving the machine. The constructor binds an ephemeral port and starts the
 * serving thread. run polls for connections and hands each one to serve, which reads the request
 * head, records its target, looks its path up in the reply map and writes a fixed response. The
 * reply map and the target list are shared between the test thread and the serving thread, and one
 * mutex guards both. Connections are served one after another, so a delayed reply also holds back
 * every later request.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <mutex>

/** A tiny HTTP/1.0 server on 127.0.0.1 for tests: answers each request path with a fixed reply,
    records the request targets it saw, and can hold a connection open without answering.
    It serves on its own thread until destroyed; nothing leaves this machine. */
class LocalHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::MemoryBlock body;
        int delayMs = 0; // wait this long before answering (the connection stays open)
    };

    LocalHttpServer() : juce::Thread ("LocalHttpServer")
    {
        // Port 0 lets the system choose a free port; if binding fails no thread starts, so every
        // connection attempt fails.
        if (listener.createListener (0, "127.0.0.1"))
            startThread();
    }

    ~LocalHttpServer() override
    {
        // The thread is stopped before the listener is closed; it sees the exit flag within its 50
        // ms poll or one 20 ms delay step.
        signalThreadShouldExit();
        stopThread (5000);
        listener.close();
    }

    int getPort() const { return listener.getBoundPort(); }
    juce::String getBaseAddress() const { return "http://127.0.0.1:" + juce::String (getPort()); }

    void setReply (const juce::String& path, const juce::String& text, int status = 200)
    {
        Reply reply;
        reply.status = status;
        reply.body.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        setReply (path, std::move (reply));
    }

    // Replaces any earlier reply for the same path; keys are paths without a query string,
    // matching how serve looks them up.
    void setReply (const juce::String& path, Reply reply)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        replies[path] = std::move (reply);
    }

    juce::StringArray getRequestTargets() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return targets;
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            // Polling in 50 ms steps instead of blocking on accept lets the loop check the exit
            // flag regularly.
            if (listener.waitUntilReady (true, 50) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

            if (connection != nullptr)
                serve (*connection);
        }
    }

    void serve (juce::StreamingSocket& connection)
    {
        juce::String request;
        char buffer[1024];

        // Reads only up to the blank line that ends the headers, capped at 16384 characters. A
        // peer that stays silent for 2 s or closes gets no reply at all.
        while (! request.contains ("\r\n\r\n") && request.length() < 16384 && ! threadShouldExit())
        {
            if (connection.waitUntilReady (true, 2000) != 1)
                return;

            const auto numRead = connection.read (buffer, (int) sizeof (buffer), false);

            if (numRead <= 0)
                return;

            request += juce::String::fromUTF8 (buffer, numRead);
        }

        // For the request line "GET /latest-version?product=x HTTP/1.0" the target is
        // "/latest-version?product=x" and the path is "/latest-version".
        const auto target = request.upToFirstOccurrenceOf ("\r\n", false, false).fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", false, false);
        const auto path = target.upToFirstOccurrenceOf ("?", false, false);
        Reply reply;
        // An unknown path gets an empty 404 reply.
        reply.status = 404;

        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Every request is recorded, including one that ends up with the 404.
            targets.add (target);

            if (auto found = replies.find (path); found != replies.end())
                reply = found->second;
        }

        // The delay is slept in 20 ms steps so that destruction can cut it short; a 30 ms delay
        // therefore waits 40 ms.
        for (int waited = 0; waited < reply.delayMs && ! threadShouldExit(); waited += 20)
            juce::Thread::sleep (20);

        // Content-Length and "Connection: close" tell the client where the body ends. The socket
        // closes when run's unique_ptr goes out of scope.
        const auto header = "HTTP/1.0 " + juce::String (reply.status) + " Reply\r\nContent-Type: text/plain\r\nContent-Length: "
                            + juce::String ((int) reply.body.getSize()) + "\r\nConnection: close\r\n\r\n";
        connection.write (header.toRawUTF8(), (int) header.getNumBytesAsUTF8());

        if (reply.body.getSize() > 0)
            connection.write (reply.body.getData(), (int) reply.body.getSize());
    }

    juce::StreamingSocket listener;
    mutable std::mutex mutex;
    std::map<juce::String, Reply> replies;
    juce::StringArray targets;
};
