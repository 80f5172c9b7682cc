#pragma once

#include <memory>
#include <string>
#include <vector>

class Parameter;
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

  /** A new container that the caller owns, or null for an id outside 0 to 32
        and for ids whose container this toolkit does not provide.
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

/** The parameters of a filter pair, as sorted for the double filter (absent members are null). */
struct FilterParameterRecord
{
  Parameter* type = nullptr;
  Parameter* frequency = nullptr;
  Parameter* gain = nullptr;
  Parameter* resonance = nullptr;
};

/** Sorts parameters into filter A and B by unit: 2 type, 8 frequency, 10 a
    resonance when the ID contains "Res", else a gain. The first of a kind
    goes to A, later ones to B (the last wins); anything else is skipped. */
std::pair<FilterParameterRecord, FilterParameterRecord> sortFilterParameters (const std::vector<ParameterBase*>& parameters);
