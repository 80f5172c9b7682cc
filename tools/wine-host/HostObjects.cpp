/*
 * Implements the host-side VST3 objects a plug-in receives: the host application, an in-memory
 * byte stream for state blobs, and the parameter-change containers passed to process(). Every
 * class answers queryInterface through one helper that accepts only FUnknown and the single
 * interface the class implements. ParameterChanges owns its ParameterValueQueue objects by value
 * and hands out pointers into its vector, so it never grows past the capacity reserved at
 * construction.
 */
#include "HostObjects.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace WineHost
{
namespace
{
    // Answers queryInterface for FUnknown and the one interface an object implements.
    template <typename Interface>
    tresult queryOne (Interface* self, const TUID iid, void** obj)
    {
        // Any other IID gets kNoInterface with *obj cleared, so callers never see a stale pointer
        // after a failed query.
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, Interface::iid))
        {
            // The returned pointer carries its own reference, which the caller is expected to
            // release.
            self->addRef();
            *obj = self;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
} // namespace

std::string toUtf8 (const Vst::TChar* text)
{
    std::string result;
    for (; text != nullptr && *text != 0; ++text)
        result += (*text < 0x80) ? (char) *text : '?';
    return result;
}

//==============================================================================
tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    const char* hostName = "TAVRIX Wine smoke host";
    size_t i = 0;
    // At most 127 characters are copied, so the terminator written at name[i] still fits in the
    // 128-unit String128.
    for (; hostName[i] != 0 && i < 127; ++i)
        name[i] = (Vst::TChar) hostName[i];
    name[i] = 0;
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kNotImplemented;
}

tresult PLUGIN_API HostApplication::queryInterface (const TUID iid, void** obj)
{
    return queryOne<Vst::IHostApplication> (this, iid, obj);
}

//==============================================================================
tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytes < 0)
        return kInvalidArgument;
    // Clamps the read to what remains: with 10 bytes at position 8, a request for 5 copies 2,
    // reports 2 and still returns kResultOk. This relies on position never exceeding data.size(),
    // which seek and write both keep.
    auto count = std::min ((size_t) numBytes, data.size() - position);
    if (count > 0)
        std::memcpy (buffer, data.data() + position, count);
    position += count;
    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0)
        return kInvalidArgument;
    if (position + (size_t) numBytes > data.size())
        data.resize (position + (size_t) numBytes);
    if (numBytes > 0)
        std::memcpy (data.data() + position, buffer, (size_t) numBytes);
    position += (size_t) numBytes;
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    int64 base = 0;
    if (mode == kIBSeekCur)
        base = (int64) position;
    else if (mode == kIBSeekEnd)
        base = (int64) data.size();
    else if (mode != kIBSeekSet)
        return kInvalidArgument;

    auto target = base + pos;
    // A target before the start or past the end is refused and position is left unchanged. For
    // example, pos -4 with kIBSeekEnd on 10 bytes lands at 6.
    if (target < 0 || target > (int64) data.size())
        return kInvalidArgument;
    position = (size_t) target;
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = (int64) position;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::queryInterface (const TUID iid, void** obj)
{
    return queryOne<IBStream> (this, iid, obj);
}

//==============================================================================
tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= (int32) points.size())
        return kInvalidArgument;
    sampleOffset = points[(size_t) index].first;
    value = points[(size_t) index].second;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Points are appended in call order and are not sorted by sampleOffset, so the returned index
    // is the point's place in that order.
    index = (int32) points.size();
    points.emplace_back (sampleOffset, value);
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::queryInterface (const TUID iid, void** obj)
{
    return queryOne<Vst::IParamValueQueue> (this, iid, obj);
}

//==============================================================================
Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    return (index >= 0 && index < (int32) queues.size()) ? &queues[(size_t) index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    // A parameter that is already present gets its existing queue back, so each ID has at most one
    // queue.
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i].getParameterId() == id)
        {
            index = (int32) i;
            return &queues[i];
        }
    }
    // Growing past the reserved 64 would reallocate and move every queue, invalidating pointers
    // already handed out. A full container therefore returns nullptr and leaves index unchanged.
    if (queues.size() == queues.capacity())
        return nullptr;
    index = (int32) queues.size();
    queues.emplace_back (id);
    return &queues.back();
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
    return queryOne<Vst::IParameterChanges> (this, iid, obj);
}

//==============================================================================
tresult PLUGIN_API ComponentHandler::queryInterface (const TUID iid, void** obj)
{
    return queryOne<Vst::IComponentHandler> (this, iid, obj);
}
} // namespace WineHost
