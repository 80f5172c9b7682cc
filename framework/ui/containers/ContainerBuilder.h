#pragma once

#include <memory>
#include <string>
#include <vector>

class ParameterBase;
class UIContainer;

/**
    Turns one control design into a parameter container by its control-type
    id (0 to 32). Holds no data; a product may substitute its own builder.
    Message thread (it creates components).
*/
class ContainerBuilder
{
public:
    virtual ~ContainerBuilder() = default;

    /** A new container that the caller owns, or null for an id outside 0 to 32.
        Parameters of the wrong kind are passed on as null.
        @throws std::out_of_range ("invalid vector subscript") when the id needs
                more extra parameters than given. */
    virtual std::unique_ptr<UIContainer> build (ParameterBase* parameter,
                                                std::string name,
                                                int type,
                                                std::vector<ParameterBase*> extraParameters,
                                                std::vector<std::string> strings,
                                                std::vector<float> values);
};
