#pragma once

/** Told by a control-editor row when its edit is done. Message thread only. */
class ControlEditorParameterDelegate
{
public:
    virtual ~ControlEditorParameterDelegate() = default;
    virtual void editFinished() = 0;
};
