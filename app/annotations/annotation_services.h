#pragma once

class ServiceRegistry;

// Registers the annotation data layer, in this order: AnnotationLocalStore,
// AnnotationRepository, SaveAnnotation, GetAnnotations, DeleteAnnotation as single
// instances, then AnnotationState as a factory (a new state on every lookup).
void registerAnnotationServices(ServiceRegistry &registry);
