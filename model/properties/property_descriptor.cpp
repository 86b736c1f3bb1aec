/*
 * The base kind only stores id, name and width. Its file methods touch neither the file nor the
 * value and return true.
 */
#include "model/properties/property_descriptor.h"

#include <utility>

PropertyDescriptor::PropertyDescriptor(int16_t id, Vexa::String name, int32_t width)
    : id_(id), name_(std::move(name)), width_(width) {}

bool PropertyDescriptor::WriteValue(Vexa::UFile&, const void*) const { return true; }

bool PropertyDescriptor::ReadValue(Vexa::UFile&, void*) const { return true; }
