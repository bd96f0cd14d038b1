#pragma once

class ServiceRegistry;

// Registers the demonstration screen's data layer, in this order: AnnotationLocalStore,
// AnnotationRepository, SaveAnnotation, GetAnnotations, DeleteAnnotation as single
// instances, then AnnotationState as a factory (a new state for every screen).
void registerDemoServices(ServiceRegistry &registry);
